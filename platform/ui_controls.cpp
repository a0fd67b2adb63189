// Controls by id, on the widgets that the template built.
#include "platform/ui_controls.h"

#include "platform/ui_controls_build.h"
#include "platform/ui_icon_qt.h"
#include "platform/ui_text.h"
#include "platform/ui_window_widget.h"

// An id that the window doesn't have is ignored, here and in the two functions below.
void setControlText(WindowHandle window, int32_t id, const char* cp932Text) {
  QWidget* control = window->control(id);
  if (control != nullptr) setTextOf(control, toQt(cp932Text));
}

void enableControl(WindowHandle window, int32_t id, bool enabled) {
  QWidget* control = window->control(id);
  if (control != nullptr) control->setEnabled(enabled);
}

void setControlIcon(WindowHandle window, int32_t id, IconHandle icon) {
  QWidget* control = window->control(id);
  // A null icon, which loadIcon returns when it finds no icon or can't read the picture, leaves
  // the control as it was.
  if (control != nullptr && icon != nullptr) showIconIn(control, icon->icon);
}
