// Whether Windows programs of a test can show windows: always on Windows;
// under Wine only with an X server to draw them on (DISPLAY set, as
// tools/test-windows.sh does with xvfb-run).
#pragma once
#include <windows.h>

inline bool haveDesktop() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  bool underWine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  return !underWine || GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) > 1;
}
