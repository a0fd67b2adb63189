// The window functions of the layer, on the widget that each handle is.
#include "platform/ui_window.h"

#include <QApplication>
#include <QWindow>

#include "platform/ui_icon_qt.h"
#include "platform/ui_text.h"
#include "platform/ui_wait_cursor.h"
#include "platform/ui_window_widget.h"

namespace {

// Both kinds of dialog are made here. The Init message is delivered before the window is shown and
// before the caller has its handle, so the procedure can fill the controls first.
UiWindow* build(const ResourceTable& resources, int32_t templateId, WindowHandle owner,
                DialogProc proc, bool modal) {
  const DialogTemplate* dialog = findDialog(resources, templateId);
  if (dialog == nullptr) return nullptr;
  auto* window = new UiWindow(resources, *dialog, owner, proc, modal);
  UiMessage init{};
  init.kind = UiMessageKind::Init;
  window->deliver(init);
  return window;
}

}  // namespace

WindowHandle createDialog(const ResourceTable& resources, int32_t templateId, WindowHandle owner,
                          DialogProc proc) {
  return build(resources, templateId, owner, proc, false);
}

int32_t runModalDialog(const ResourceTable& resources, int32_t templateId, WindowHandle owner,
                       DialogProc proc) {
  UiWindow* window = build(resources, templateId, owner, proc, true);
  // An unknown template gives -1, the same value a caller would see if the dialog were ended with
  // -1.
  if (window == nullptr) return -1;
  int32_t code;
  {
    // The block limits the lift to the modal loop: the ordinary cursor shows while the dialog
    // runs, and the lift ends before the widget is deleted.
    WaitCursorLift lift;
    code = window->runModal();
  }
  delete window;
  if (owner != nullptr) owner->activateWindow();
  return code;
}

// A modal window is only told to end its loop; runModalDialog then deletes it. A modeless one is
// hidden and its handle stays valid until destroyWindow.
void endDialog(WindowHandle window, int32_t code) {
  if (window->modal()) {
    window->endModal(code);
  } else {
    window->hide();
  }
}

void destroyWindow(WindowHandle window) { delete window; }

void showWindow(WindowHandle window) {
  window->showNormal();
  // Paints now instead of waiting for the message loop, which may not be running yet.
  window->repaint();
}

void setWindowTitle(WindowHandle window, const char* cp932Title) {
  window->setWindowTitle(toQt(cp932Title));
}

void setWindowIcon(WindowHandle window, IconHandle icon) {
  if (icon != nullptr) window->setWindowIcon(icon->icon);
}

WindowRect windowRect(WindowHandle window) {
  QRect outer = window->frameGeometry();
  // Right and bottom lie one past the last pixel: left 100 and width 300 give 400, where
  // QRect::right() would give 399.
  return WindowRect{outer.left(), outer.top(), outer.left() + outer.width(),
                    outer.top() + outer.height()};
}

void moveWindow(WindowHandle window, int32_t x, int32_t y) { window->move(x, y); }

void bringToFront(WindowHandle window) {
  window->raise();
  window->activateWindow();
}

// The drag is measured from where the button went down, not from where the pointer is by now.
void startMoveWithMouse(WindowHandle window) { window->mover().startDrag(window->lastPress()); }
