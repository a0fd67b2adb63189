// The console on Windows. A console shows the characters it is given in
// UTF-16 whatever its code page; anything else (a pipe, a file) gets the
// UTF-8 bytes, as it would on Linux.
#include "platform/console.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "platform/windows/wide_text.h"

std::vector<std::string> programArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return arguments;
  for (int i = 0; i < count; ++i) {
    // Without a flag for invalid characters a lone surrogate becomes U+FFFD,
    // which no code page 932 name holds: such an argument is refused later
    // as a name without a 932 form.
    int length = static_cast<int>(std::wcslen(words[i]));
    int n = WideCharToMultiByte(CP_UTF8, 0, words[i], length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, words[i], length, &utf8[0], n, nullptr, nullptr);
    arguments.push_back(utf8);
  }
  LocalFree(words);
  return arguments;
}

void writeConsole(ConsoleStream stream, const std::string& utf8) {
  HANDLE to = GetStdHandle(stream == ConsoleStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (to == nullptr || to == INVALID_HANDLE_VALUE || utf8.empty()) return;
  DWORD mode;
  std::wstring wide;
  if (GetConsoleMode(to, &mode) && utf8ToWide(utf8.c_str(), wide)) {
    DWORD written = 0;
    WriteConsoleW(to, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  size_t done = 0;
  while (done < utf8.size()) {
    DWORD written = 0;
    if (!WriteFile(to, utf8.data() + done, static_cast<DWORD>(utf8.size() - done), &written,
                   nullptr) ||
        written == 0) {
      return;
    }
    done += written;
  }
}

// A console handle is a terminal whatever its mode; a pipe or a file takes
// the bytes through WriteFile, which translates nothing.
bool standardOutputIsTerminal() {
  HANDLE to = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  return to != nullptr && to != INVALID_HANDLE_VALUE && GetConsoleMode(to, &mode) != 0;
}

bool writeStandardOutputBytes(const void* bytes, size_t count) {
  HANDLE to = GetStdHandle(STD_OUTPUT_HANDLE);
  if (to == nullptr || to == INVALID_HANDLE_VALUE) return false;
  const char* at = static_cast<const char*>(bytes);
  while (count > 0) {
    DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
    DWORD written = 0;
    if (!WriteFile(to, at, chunk, &written, nullptr) || written == 0) return false;
    at += written;
    count -= written;
  }
  return true;
}
