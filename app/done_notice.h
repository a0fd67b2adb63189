// The completion notice (dialog 112): a modal box beside the main window
// that says the conversion has written its file, with the platform's
// information icon. OK, Enter or Esc closes it.
#pragma once
#include <cstdint>

#include "platform/ui_window.h"

class DoneNotice {
 public:
  // Runs the notice over parent until it is closed; returns 0.
  int32_t show(WindowHandle parent);

  WindowHandle parent = nullptr;
};

extern DoneNotice doneNotice;
// The notice being shown; its dialog procedure reaches it through this.
extern DoneNotice* currentDoneNotice;
