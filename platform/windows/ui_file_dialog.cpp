// The open-file dialog on Win32: the system's own (GetOpenFileNameW),
// modal over its owner, with the request's file types, folder, name and
// title as they are. Windows reads "*.*" as every file and "*.exe" as its
// programs, as the program's filter lists mean them. An initial name that
// is a pattern ("*.txt") shows in the name box and lists the files it
// matches. The dialog leaves the working folder alone: the program names
// its files by absolute paths, and an editor named without a folder must
// not be looked for in the last folder browsed.
#include "platform/ui_file_dialog.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <vector>

#include "platform/ui_wait_cursor.h"
#include "platform/windows/ui_text_win32.h"
#include "platform/windows/ui_window_win32.h"
#include "platform/windows/wide_text.h"

namespace {

// The pairs of descriptions and patterns, each ended by a NUL, the list by
// one more.
std::wstring filterOf(const char* filter) {
  std::wstring wide;
  for (const char* p = filter; p != nullptr && *p != '\0'; p += std::strlen(p) + 1) {
    wide += shownText(p);
    wide += L'\0';
  }
  wide += L'\0';
  return wide;
}

// Room for the longest path Windows knows, so a chosen file is never cut.
constexpr size_t kChosenPathSize = 32768;

}  // namespace

bool chooseOpenFile(const OpenFileRequest& request, std::string& chosenPath) {
  std::wstring filter = filterOf(request.filter);
  std::wstring directory;
  bool hasDirectory =
      request.initialDirectory[0] != '\0' && toWidePath(request.initialDirectory, directory);
  std::wstring title = shownText(request.title);
  std::vector<wchar_t> file(kChosenPathSize, L'\0');
  std::wstring name = shownText(request.initialName);
  if (name.size() < file.size()) name.copy(file.data(), name.size());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = hwndOf(request.owner);
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(request.filterIndex);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = hasDirectory ? directory.c_str() : nullptr;
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;

  WaitCursorLift lift;
  if (!GetOpenFileNameW(&dialog)) return false;
  return wideToUtf8(file.data(), chosenPath);
}
