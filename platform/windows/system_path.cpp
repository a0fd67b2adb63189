// A path made absolute on Windows by GetFullPathNameW, which works on the
// text alone, as the program wants: it joins a relative path to the working
// folder, a drive-relative one ("C:x.txt") to that drive's working folder
// and a rooted one ("\x.txt") to the working folder's drive; it turns "/"
// into "\", takes "." and ".." out as they are written (never above a drive's
// root or a UNC path's "\\server\share") and makes runs of separators one.
// Nothing on the disk is looked at, so links stay as the user named them.
#include "platform/system_path.h"

#include <windows.h>

#include <vector>

#include "platform/windows/wide_text.h"

bool isRelativeSystemPath(const char* path) {
  if (path[0] == '\\' || path[0] == '/') return false;
  bool letter = (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
  return !(letter && path[1] == ':');
}

bool absoluteSystemPath(const char* path, std::string& out) {
  out.clear();
  std::wstring wide;
  if (path[0] == '\0' || !utf8ToWide(path, wide)) return false;
  // The first call gives the size the path needs, its NUL included; the
  // working folder may change in between, so a result that still does not
  // fit is asked for again.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(),
                               nullptr);
    if (n == 0) return false;
    if (n < buffer.size()) return wideToUtf8(buffer.data(), out);
    buffer.resize(n);
  }
  return false;
}

bool absoluteSystemFolder(const char* path, std::string& out) {
  if (!absoluteSystemPath(path, out)) return false;
  if (out.back() != '\\') out += '\\';
  return true;
}

// Capitals as the file system compares names: by the invariant table,
// character by character, as CompareStringOrdinal does without regard to
// case.
bool comparableSystemPath(const char* path, std::string& out) {
  std::string absolute;
  std::wstring wide;
  if (!absoluteSystemPath(path, absolute) || !utf8ToWide(absolute.c_str(), wide)) return false;
  int n = static_cast<int>(wide.size());
  std::wstring upper(wide.size(), L'\0');
  if (n > 0 && LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(), n, &upper[0], n,
                             nullptr, nullptr, 0) != n) {
    return false;
  }
  return wideToUtf8(upper.c_str(), out);
}
