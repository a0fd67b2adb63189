// Menu items by id: the menu bar's actions and the system menu's.
#include "platform/ui_menus.h"

#include <QAction>

#include "platform/qt/ui_text.h"
#include "platform/qt/ui_window_widget.h"

// A check mark is shown only on a checked item: an unchecked item is not
// checkable at all, so the style draws no empty box beside it.
void checkMenuItem(WindowHandle window, int32_t id, bool checked) {
  QAction* action = window->menuAction(id);
  if (action == nullptr) return;
  action->setCheckable(checked);
  action->setChecked(checked);
}

void enableMenuItem(WindowHandle window, int32_t id, bool enabled) {
  QAction* action = window->menuAction(id);
  if (action != nullptr) action->setEnabled(enabled);
}

void appendSystemMenuSeparator(WindowHandle window) { window->appendSystemMenuSeparator(); }

void appendSystemMenuItem(WindowHandle window, int32_t id, const char* cp932Caption) {
  window->appendSystemMenuItem(id, toQt(cp932Caption));
}

void enableSystemMenuItem(WindowHandle window, int32_t id, bool enabled) {
  window->enableSystemMenuItem(id, enabled);
}
