// The open-file dialog, modal over its owner: on Linux the toolkit's own
// dialog (never a desktop's native one, which no test could drive), on
// Windows the system's (GetOpenFileNameW), which leaves the working folder
// as it was.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui_window.h"

struct OpenFileRequest {
  WindowHandle owner;
  // Pairs of a description and a pattern ("*.txt", or several joined by
  // ";"), each NUL-terminated, the list ended by one more NUL.
  const char* filter;
  int32_t filterIndex;          // 1: the first pair
  const char* initialDirectory;  // code page 932; "" for the current folder
  const char* initialName;      // code page 932; may be a pattern such as "*.txt"
  const char* title;            // code page 932
};

// Shows the dialog; true with the chosen file's system path (UTF-8) when
// the user confirms, false when they cancel.
bool chooseOpenFile(const OpenFileRequest& request, std::string& chosenPath);
