// The program's own path and the settings file's place on Windows.
//
// The program's path is the module's own file name (GetModuleFileNameW),
// handed out in code page 932. The settings file belongs beside the program;
// a copy under Program Files can't write its folder, so when that folder
// can't be written and holds no settings file yet, the file lives in
// %APPDATA%\<folder>\ instead (the user's roaming application data; the
// known folder itself when the variable is unset or not an absolute path).
// Whether a folder can be written is found out by creating a file in it,
// which is the only test that sees every access rule of the system.
#include "platform/program_path.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "platform/codepage.h"
#include "platform/windows/wide_text.h"

namespace {

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool isWritableFolder(const std::wstring& folder) {
  std::wstring probe = (folder.empty() ? std::wstring(L".\\") : folder) + L"wl-write-probe-" +
                       std::to_wstring(GetCurrentProcessId()) + L".tmp";
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool isAbsolute(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) return true;
  return path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') &&
         (path[1] == L'\\' || path[1] == L'/');
}

// The user's roaming application data folder; empty when there is none.
std::wstring appDataFolder() {
  DWORD n = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (n > 1) {
    std::vector<wchar_t> buffer(n);
    if (GetEnvironmentVariableW(L"APPDATA", buffer.data(), n) == n - 1 &&
        isAbsolute(buffer.data())) {
      return buffer.data();
    }
  }
  PWSTR known = nullptr;
  std::wstring folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  return folder;
}

// Makes folder and every missing folder above it. The first parts of a
// path (a drive, or a UNC server and share) fail to be made and are passed.
void makeFolders(const std::wstring& folder) {
  for (size_t at = folder.find_first_of(L"\\/", 1);; at = folder.find_first_of(L"\\/", at + 1)) {
    CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    if (at == std::wstring::npos) return;
  }
}

bool systemName(const std::wstring& wide, std::string& utf8) { return wideToUtf8(wide.c_str(), utf8); }

}  // namespace

bool programFilePath(std::string& cp932Path) {
  cp932Path.clear();
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return false;
    if (n < buffer.size()) return wideToCp932(buffer.data(), cp932Path);
    if (buffer.size() >= 32768) return false;
    buffer.resize(buffer.size() * 2);
  }
}

bool settingsFilePath(const char* programDirectory, const char* fileName,
                      const char* configFolderName, bool createFolder, std::string& systemPath) {
  systemPath.clear();
  std::wstring folder;
  std::wstring name;
  std::wstring configName;
  if (!toWidePath(programDirectory, folder) || !utf8ToWide(fileName, name) ||
      !utf8ToWide(configFolderName, configName)) {
    return false;
  }
  std::wstring besideProgram = folder + name;
  if (exists(besideProgram) || isWritableFolder(folder)) return systemName(besideProgram, systemPath);

  std::wstring base = appDataFolder();
  if (base.empty()) return systemName(besideProgram, systemPath);
  if (base.back() != L'\\' && base.back() != L'/') base += L'\\';
  std::wstring configFolder = base + configName;
  if (createFolder) makeFolders(configFolder);
  return systemName(configFolder + L"\\" + name, systemPath);
}
