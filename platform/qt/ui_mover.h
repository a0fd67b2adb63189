// Moving a window with the mouse where the window manager can't do it.
//
// A window without a title bar moves when it is dragged by its background,
// and the system menu's Move moves any window. Both ask the window manager
// first; offscreen, or on an X server without a window manager, nobody
// answers, and the mover does the moving itself: it grabs the mouse and
// places the window so that it keeps its offset from the cursor.
#pragma once
#include <QPoint>

class QKeyEvent;
class QMouseEvent;
class UiWindow;

class WindowMover {
 public:
  explicit WindowMover(UiWindow& window) : window_(window) {}

  // The left button went down at cursor (screen pixels): the window
  // follows the mouse until the button is released.
  void startDrag(const QPoint& cursor);
  // The window follows the mouse until a click or Enter; Esc puts it back.
  void startFollow();
  bool active() const { return state_ != State::Idle; }

  // Each returns true when the mover took the event.
  bool mouseMove(const QMouseEvent& event);
  bool mousePress(const QMouseEvent& event);
  bool mouseRelease(const QMouseEvent& event);
  bool keyPress(const QKeyEvent& event);

 private:
  enum class State { Idle, Dragging, Following };

  void begin(State state, const QPoint& cursor);
  void finish();

  UiWindow& window_;
  State state_ = State::Idle;
  QPoint startCursor_;
  QPoint startWindow_;
};
