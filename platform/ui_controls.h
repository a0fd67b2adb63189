// The controls of a window, addressed by their ids. Texts are code page 932.
//
// Setting a control's text paints it at once, also when no message loop is
// running, so a long task on the user-interface thread can report progress
// in it as it goes.
#pragma once
#include <cstdint>

#include "platform/ui_icons.h"
#include "platform/ui_window.h"

void setControlText(WindowHandle window, int32_t id, const char* cp932Text);
void enableControl(WindowHandle window, int32_t id, bool enabled);
// Shows icon in a static icon control.
void setControlIcon(WindowHandle window, int32_t id, IconHandle icon);
