// A stand-in for an editor: writes whether it leads its own session and
// every argument it was given (argv[0] included) to the file named by
// WL_RECORD_FILE, each item ended by a NUL byte. It writes a temporary and
// renames it, so a test that sees the file sees all of it.
//
// On Windows, which has no sessions, the first item is "windows", and the
// arguments are those the C runtime cut from the command line, in UTF-8.
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>

namespace {

std::string utf8(const wchar_t* text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const wchar_t* target = _wgetenv(L"WL_RECORD_FILE");
  if (target == nullptr) return 2;
  std::string record = "windows";
  record += '\0';
  for (int i = 0; i < argc; ++i) {
    record += utf8(argv[i]);
    record += '\0';
  }
  std::wstring temp = std::wstring(target) + L".part";
  std::FILE* out = _wfopen(temp.c_str(), L"wb");
  if (out == nullptr) return 2;
  bool ok = std::fwrite(record.data(), 1, record.size(), out) == record.size();
  ok = std::fclose(out) == 0 && ok;
  return ok && MoveFileExW(temp.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 2;
}

#else
#include <unistd.h>

int main(int argc, char** argv) {
  const char* target = std::getenv("WL_RECORD_FILE");
  if (target == nullptr) return 2;
  std::string record = getsid(0) == getpid() ? "session-leader" : "in-caller-session";
  record += '\0';
  for (int i = 0; i < argc; ++i) {
    record += argv[i];
    record += '\0';
  }
  std::string temp = std::string(target) + ".part";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) return 2;
  bool ok = std::fwrite(record.data(), 1, record.size(), out) == record.size();
  ok = std::fclose(out) == 0 && ok;
  return ok && std::rename(temp.c_str(), target) == 0 ? 0 : 2;
}
#endif
