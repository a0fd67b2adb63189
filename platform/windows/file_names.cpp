// Names as Windows takes them: "\" and "/" both separate, "X:" at the start
// is a drive and any other ":" names a stream of a file; names compare
// without regard to case, and the system drops the dots and blanks that
// end a name.
#include "platform/file_names.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/system_path.h"
#include "platform/windows/wide_text.h"
#include "platform/write_target.h"

const char kFolderSeparators[] = "\\/:";

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A path without its "\\?\" or "\\.\", which take it past the system's
// own reading of names: "\\?\C:\x" is "C:\x", "\\?\UNC\server\x" is
// "\\server\x".
std::wstring withoutNamespacePrefix(const std::wstring& path) {
  if (path.size() < 4 || path.compare(0, 2, L"\\\\") != 0 || (path[2] != L'?' && path[2] != L'.') ||
      path[3] != L'\\') {
    return path;
  }
  if (path.compare(4, 4, L"UNC\\") == 0) return L"\\\\" + path.substr(8);
  return path.substr(4);
}

// A name without the dots and blanks that end it, which the system drops.
std::wstring withoutTrailingDots(std::wstring name) {
  while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.pop_back();
  return name;
}

WriteTarget::Node nodeOf(const std::wstring& name) {
  WriteTarget::Node node;
  HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return node;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(file, &info)) {
    node.known = true;
    node.device = info.dwVolumeSerialNumber;
    node.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  CloseHandle(file);
  return node;
}

std::string utf8Of(const std::wstring& wide) {
  std::string utf8;
  wideToUtf8(wide.c_str(), utf8);
  return utf8;
}

}  // namespace

bool namesDataStream(const char* path) {
  const char* p = path;
  if (isSeparator(p[0]) && isSeparator(p[1]) && (p[2] == '?' || p[2] == '.') && isSeparator(p[3])) {
    p += 4;
  }
  if (isDriveLetter(p[0]) && p[1] == ':') p += 2;
  return std::strchr(p, ':') != nullptr;
}

// The system turns every name of the device into "\\.\NUL" when it makes
// the name whole.
bool namesNullDevice(const char* name) {
  std::wstring wide;
  if (!toWidePath(name, wide)) return false;
  wchar_t full[16];
  DWORD n = GetFullPathNameW(wide.c_str(), 16, full, nullptr);
  return n > 0 && n < 16 && CompareStringOrdinal(full, -1, L"\\\\.\\NUL", -1, TRUE) == CSTR_EQUAL;
}

// A link named as the target is replaced, not written through, so the
// name itself is looked up, a link as a link.
void lookUpWriteTarget(const char* name, WriteTarget& target) {
  target = WriteTarget{};
  char system[4096];
  std::string absolute;
  std::wstring wide;
  if (!toSystemPath(name, system, sizeof system) || !absoluteSystemPath(system, absolute) ||
      !utf8ToWide(absolute.c_str(), wide)) {
    target.absolute = name;
    return;
  }
  target.file = nodeOf(wide);
  size_t slash = wide.find_last_of(L'\\');
  if (slash == std::wstring::npos) {
    target.absolute = absolute;
    return;
  }
  std::wstring folder = wide.substr(0, slash + 1);
  std::wstring last = withoutTrailingDots(wide.substr(slash + 1));
  target.absolute = utf8Of(withoutNamespacePrefix(folder) + last);
  target.folder = nodeOf(folder);
  target.name = utf8Of(last);
}

bool sameNameInFolder(const std::string& a, const std::string& b) {
  std::wstring first;
  std::wstring second;
  if (!utf8ToWide(a.c_str(), first) || !utf8ToWide(b.c_str(), second)) return a == b;
  return CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
}
