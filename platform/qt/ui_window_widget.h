// The toolkit's side of a window: a top-level widget built from a dialog
// template, which turns the toolkit's events into the messages of the
// window's dialog procedure.
//
// The widget keeps what the layer's functions look up by id (its controls,
// its menu bar's items, its system menu) and, for a modal dialog, the loop
// that runs it and the code that ends it. Only the layer includes this
// header.
#pragma once
#include <cstdint>
#include <vector>

#include <QWidget>

#include "platform/qt/ui_mover.h"
#include "platform/ui_window.h"

class QAction;
class QEventLoop;
class QMenu;
class QPushButton;

class UiWindow : public QWidget {
 public:
  UiWindow(const ResourceTable& resources, const DialogTemplate& dialog, UiWindow* owner,
           DialogProc proc, bool modal);

  void deliver(const UiMessage& message);
  void deliverCommand(int32_t id);

  // Null when the window has no such control or item.
  QWidget* control(int32_t id) const;
  QAction* menuAction(int32_t id) const;
  QAction* systemMenuAction(int32_t id) const;

  void appendSystemMenuSeparator();
  void appendSystemMenuItem(int32_t id, const QString& caption);
  // The program's word on an item; the layer still greys the usual
  // commands that don't fit the window's state (Restore while it is normal).
  void enableSystemMenuItem(int32_t id, bool enabled);
  void openSystemMenu(const QPoint& globalPos);

  bool modal() const { return modal_; }
  void endModal(int32_t code);
  // Runs the modal loop; returns the code given to endModal.
  int32_t runModal();

  // Where the left button last went down, in screen pixels.
  QPoint lastPress() const { return lastPress_; }
  WindowMover& mover() { return mover_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct IdEntry {
    int32_t id;
    QObject* object;
  };
  struct SystemItem {
    int32_t id;
    QAction* action;
    bool enabledByProgram;
  };

  void buildMenuBar(const MenuTemplate& menu);
  void buildSystemMenu();
  void updateSystemMenu();
  void runSystemCommand(int32_t id);
  void pressEnter();
  bool minimized() const;

  DialogProc proc_;
  bool modal_;
  bool drawnFrame_ = false;  // a dialog frame without a title bar, drawn by the widget
  uint32_t style_;
  int32_t menuBarHeight_ = 0;     // the client area starts below the menu bar
  int32_t defaultButtonId_ = kCommandOk;
  bool wasMinimized_ = false;
  std::vector<IdEntry> controls_;
  std::vector<IdEntry> menuItems_;
  QMenu* systemMenu_ = nullptr;
  std::vector<SystemItem> systemItems_;
  WindowMover mover_;
  QPoint lastPress_;
  QEventLoop* loop_ = nullptr;
  bool ended_ = false;
  int32_t result_ = 0;
};
