// Message boxes: a short text over a window, with the platform's icon for
// its kind and one OK button.
#pragma once
#include "platform/ui_window.h"

// Shows text (code page 932, lines ended by "\n") under caption, in the
// platform's information style, as a modal box over owner; returns once the
// user has closed it (OK, Enter, Esc or its close box).
void showInformationBox(WindowHandle owner, const char* cp932Caption, const char* cp932Text);
