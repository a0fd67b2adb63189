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
// Copies a control's text into buffer, cut to size - 1 bytes between
// characters; a character the user typed that has no code page 932 form
// reads as "?". Disabled controls are read all the same. Returns the bytes
// copied; 0, with buffer empty, when the window has no such control.
int32_t controlText(WindowHandle window, int32_t id, char* buffer, int32_t size);
void enableControl(WindowHandle window, int32_t id, bool enabled);
// Sets the mark of a check box.
void checkControl(WindowHandle window, int32_t id, bool checked);
// Keeps the user from typing more than limit code page 932 bytes into a
// one-line edit, a double-byte character counting twice; a text the
// program sets is shown whole (platform/qt/ui_text_limit.h has the rules,
// which platform/windows/ui_controls.cpp keeps too).
void limitControlText(WindowHandle window, int32_t id, int32_t limit);
// Shows icon in a static icon control.
void setControlIcon(WindowHandle window, int32_t id, IconHandle icon);
