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

// Why a program could not be started from its file, as the caller is told.
StartResult resultOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
      return StartResult::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_BAD_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_EXE_MARKED_INVALID:
    case ERROR_INVALID_EXE_SIGNATURE:
      return StartResult::NotExecutable;
    default:
      return StartResult::Failed;
  }
}

bool isFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The file a program's name stands for, found as CreateProcessW would find
// it (".exe" added to a name without an extension; the program's folder,
// the current folder, the system folders and PATH searched for a name
// without a folder), as a full path; false when there is none. The name is
// read up to its closing quote, without escapes, so a name holding a quote
// names no file.
bool searchProgram(const std::wstring& name, std::wstring& path) {
  if (name.empty() || name.find(L'"') != std::wstring::npos) return false;
  std::vector<wchar_t> found(32768);
  DWORD n = SearchPathW(nullptr, name.c_str(), L".exe", static_cast<DWORD>(found.size()),
                        found.data(), nullptr);
  if (n == 0 || n >= found.size()) return false;
  n = GetFullPathNameW(found.data(), static_cast<DWORD>(found.size()), found.data(), nullptr);
  if (n == 0 || n >= found.size()) return false;
  path.assign(found.data(), n);
  return true;
}

// The program file a name stands for: Started when it is found, else why
// it can't be started. A folder is no program, and a batch file is
// refused: Windows would run it through cmd.exe.
StartResult findProgram(const std::wstring& name, std::wstring& path) {
  if (isFolder(name)) return StartResult::NotExecutable;
  if (!searchProgram(name, path)) return StartResult::NotFound;
  if (isFolder(path)) return StartResult::NotExecutable;
  size_t dot = path.find_last_of(L".\\");
  if (dot == std::wstring::npos || path[dot] != L'.') return StartResult::Started;
  std::wstring extension = path.substr(dot);
  bool batch =
      _wcsicmp(extension.c_str(), L".bat") == 0 || _wcsicmp(extension.c_str(), L".cmd") == 0;
  return batch ? StartResult::NotExecutable : StartResult::Started;
}

}  // namespace

bool namesExistingFile(const std::string& name) {
  std::wstring wide;
  std::wstring path;
  return cp932ToWide(name.c_str(), wide) && searchProgram(wide, path) && !isFolder(path);
}

StartResult startDetached(const char* commandLine, int32_t wholeFrom, int32_t programEnd) {
  std::vector<std::string> words;
  if (!commandWords(commandLine, wholeFrom, programEnd, words)) return StartResult::NoProgram;
  std::vector<std::wstring> wide(words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    if (!cp932ToWide(words[i].c_str(), wide[i])) return StartResult::Failed;
  }
  std::wstring program;
  StartResult found = findProgram(wide[0], program);
  if (found != StartResult::Started) return found;
  std::wstring line = needsQuotes(wide[0]) ? L"\"" + wide[0] + L"\"" : wide[0];
  for (size_t i = 1; i < wide.size(); ++i) {
    line += L' ';
    appendQuoted(wide[i], line);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE,
                      CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                      &startup, &process)) {
    return resultOf(GetLastError());
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return StartResult::Started;
}
