// The About box (dialog 108): the program's icon, name and version and its
// makers, in a modal box without a title bar beside the main window. OK,
// Enter or Esc closes it; dragging it anywhere outside its OK button moves
// it.
#pragma once
#include <cstdint>

#include "platform/ui_window.h"

class AboutDialog {
 public:
  // Runs the box over parent until it is closed; returns 0.
  int32_t show(WindowHandle parent);

  WindowHandle parent = nullptr;
};

extern AboutDialog aboutDialog;
// The box being shown; its dialog procedure reaches it through this.
extern AboutDialog* currentAboutDialog;
