// The window functions of the layer, on the widget that each handle is.
#include "platform/ui_window.h"

#include <algorithm>
#include <climits>

#include <QApplication>
#include <QWindow>

#include "platform/qt/ui_icon_qt.h"
#include "platform/qt/ui_text.h"
#include "platform/qt/ui_window_frame.h"
#include "platform/qt/ui_window_widget.h"
#include "platform/ui_wait_cursor.h"

namespace {

int32_t position(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A point handed to the toolkit lies within a range that no screen reaches,
// so the toolkit's own sums (a rectangle's far edge) can't overflow.
int toolkitPosition(int64_t value) {
  constexpr int64_t kFarthest = int64_t{1} << 24;
  return static_cast<int>(std::clamp(value, -kFarthest, kFarthest));
}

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
  if (window == nullptr) return -1;
  int32_t code;
  {
    WaitCursorLift lift;
    code = window->runModal();
  }
  delete window;
  if (owner != nullptr) owner->activateWindow();
  return code;
}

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
  window->repaint();
}

void setWindowTitle(WindowHandle window, const char* cp932Title) {
  window->setWindowTitle(toQt(cp932Title));
}

void setWindowIcon(WindowHandle window, IconHandle icon) {
  if (icon != nullptr) window->setWindowIcon(icon->icon);
}

// The client area's rectangle grown by the frame. The sums are taken in 64
// bits and held within the range of a position, so no saved position,
// however far off, can overflow them.
WindowRect windowRect(WindowHandle window) {
  QRect inner = window->geometry();
  QMargins frame = frameExtents(*window);
  return WindowRect{position(int64_t{inner.left()} - frame.left()),
                    position(int64_t{inner.top()} - frame.top()),
                    position(int64_t{inner.left()} + inner.width() + frame.right()),
                    position(int64_t{inner.top()} + inner.height() + frame.bottom())};
}

// The client area goes inside the frame whose corner is x, y. The toolkit
// places a top-level window's client area by its own corner (on X with
// static gravity, which the window manager keeps), so the same rule holds
// with a window manager and without one.
void moveWindow(WindowHandle window, int32_t x, int32_t y) {
  QMargins frame = frameExtents(*window);
  QPoint inner(toolkitPosition(int64_t{x} + frame.left()),
               toolkitPosition(int64_t{y} + frame.top()));
  window->setGeometry(QRect(inner, window->size()));
}

void bringToFront(WindowHandle window) {
  window->raise();
  window->activateWindow();
}

void startMoveWithMouse(WindowHandle window) { window->mover().startDrag(window->lastPress()); }
