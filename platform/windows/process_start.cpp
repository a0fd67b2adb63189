// Starting a program on Windows: the words of the command line put together
// into one string again, the way the C runtime takes it apart, and handed to
// CreateProcessW with no shell in between: the program file is found here,
// so that a batch file, which Windows would hand to cmd.exe, is refused.
#include "platform/process_start.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "platform/windows/wide_text.h"

namespace {

bool needsQuotes(const std::wstring& word) {
  return word.empty() || word.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

// One word as the C runtime reads it back: in quotes when it holds a blank,
// a tab or a quote (or is empty); inside them a quote is written \", and
// backslashes are doubled where they stand before a quote.
void appendQuoted(const std::wstring& word, std::wstring& line) {
  if (!needsQuotes(word)) {
    line += word;
    return;
  }
  line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      line.append(backslashes * 2 + 1, L'\\');
    } else {
      line.append(backslashes, L'\\');
    }
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The program file a name stands for, found as CreateProcessW would find it
// (".exe" added to a name without an extension; the program's folder, the
// current folder, the system folders and PATH searched for a name without
// a folder). A batch file is refused: Windows would run it through cmd.exe.
bool findProgram(const std::wstring& name, std::wstring& path) {
  std::vector<wchar_t> found(32768);
  DWORD n = SearchPathW(nullptr, name.c_str(), L".exe", static_cast<DWORD>(found.size()),
                        found.data(), nullptr);
  if (n == 0 || n >= found.size()) return false;
  n = GetFullPathNameW(found.data(), static_cast<DWORD>(found.size()), found.data(), nullptr);
  if (n == 0 || n >= found.size()) return false;
  path.assign(found.data(), n);
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  size_t dot = path.find_last_of(L".\\");
  if (dot == std::wstring::npos || path[dot] != L'.') return true;
  std::wstring extension = path.substr(dot);
  return _wcsicmp(extension.c_str(), L".bat") != 0 && _wcsicmp(extension.c_str(), L".cmd") != 0;
}

}  // namespace

bool startDetached(const char* commandLine, int32_t wholeFrom) {
  std::vector<std::string> words;
  if (!commandWords(commandLine, wholeFrom, words)) return false;
  std::wstring line;
  std::wstring program;
  for (size_t i = 0; i < words.size(); ++i) {
    std::wstring word;
    if (!cp932ToWide(words[i].c_str(), word)) return false;
    if (i == 0) {
      // The program's own name is read up to its closing quote, without
      // escapes; a name holding a quote can name no file.
      if (word.find(L'"') != std::wstring::npos || !findProgram(word, program)) return false;
      line += needsQuotes(word) ? L"\"" + word + L"\"" : word;
      continue;
    }
    line += L' ';
    appendQuoted(word, line);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE,
                      CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}
