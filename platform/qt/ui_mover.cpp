// The mover keeps the offset between the cursor and the window's outer
// corner from the moment it starts, so the window follows the cursor
// without a jump wherever on the window the drag began.
#include "platform/qt/ui_mover.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "platform/ui_window.h"
#include "platform/qt/ui_window_widget.h"

namespace {

void moveTo(UiWindow& window, const QPoint& corner) { moveWindow(&window, corner.x(), corner.y()); }

}  // namespace

// When the window system accepts the move, state_ stays Idle and the handlers below let every
// event through. Only a refusal starts the mover's own tracking.
void WindowMover::startDrag(const QPoint& cursor) {
  QWindow* handle = window_.windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  begin(State::Dragging, cursor);
}

void WindowMover::startFollow() {
  QWindow* handle = window_.windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  begin(State::Following, QCursor::pos());
  // No button need be held while following, so the keyboard is grabbed for Enter and Escape to end
  // the move.
  window_.grabKeyboard();
}

void WindowMover::begin(State state, const QPoint& cursor) {
  state_ = state;
  startCursor_ = cursor;
  WindowRect outer = windowRect(&window_);
  startWindow_ = QPoint(outer.left, outer.top);
  window_.grabMouse(Qt::SizeAllCursor);
}

void WindowMover::finish() {
  // Must be tested before state_ is reset, since only following grabbed the keyboard.
  if (state_ == State::Following) window_.releaseKeyboard();
  state_ = State::Idle;
  window_.releaseMouse();
}

bool WindowMover::mouseMove(const QMouseEvent& event) {
  if (state_ == State::Idle) return false;
  // Measured from the start, not the last event, so rounding can't add up: window at (100, 50),
  // cursor gone from (130, 60) to (150, 65), gives (120, 55).
  moveTo(window_, startWindow_ + (event.globalPosition().toPoint() - startCursor_));
  return true;
}

bool WindowMover::mousePress(const QMouseEvent&) {
  if (state_ != State::Following) return false;
  finish();
  return true;
}

bool WindowMover::mouseRelease(const QMouseEvent& event) {
  if (state_ != State::Dragging || event.button() != Qt::LeftButton) return false;
  finish();
  return true;
}

bool WindowMover::keyPress(const QKeyEvent& event) {
  if (state_ == State::Idle) return false;
  switch (event.key()) {
    case Qt::Key_Escape:
      // Escape puts the window back where the move began; Enter leaves it where it is.
      moveTo(window_, startWindow_);
      finish();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      finish();
      break;
    default:
      break;
  }
  // Other keys are swallowed too while a move runs.
  return true;
}
