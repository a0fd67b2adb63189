// The settings values of the window, named after their keys in the
// settings file. The settings store loads and saves them; a conversion is
// asked for with the byte order, the extension and the Edit-button flag
// taken from them.
#pragma once
#include <cstdint>

#include "core/conversion.h"

constexpr int32_t kNoWindowPosition = -2048;
constexpr int32_t kScriptPathSize = 512;   // SCR: at most 511 characters
constexpr int32_t kEditorTextSize = 513;   // ENAME, SOPT, LOPT, FOPT: at most 512

// The editor association, copied as one block by the settings dialog.
struct EditorSettings {
  int32_t CFLAG;  // 1: the Edit button may be used
  int32_t SFLAG;  // 1: the start-up option goes on the editor's command line
  int32_t LFLAG;  // 1: the line option goes on the editor's command line
  char ENAME[kEditorTextSize];
  char SOPT[kEditorTextSize];
  char LOPT[kEditorTextSize];
  char FOPT[kEditorTextSize];
};

struct Settings {
  int32_t WIN_X;
  int32_t WIN_Y;
  int32_t TYPE;  // 0: big-endian output; any other value: little-endian
  char SCR[kScriptPathSize];
  EditorSettings editor;
  char EXTB[kExtensionSize];  // extension of big-endian output, without the dot
  char EXTL[kExtensionSize];  // extension of little-endian output
};

// Starts with the defaults of a missing settings file.
extern Settings settings;

void setDefaultSettings(Settings& values);
