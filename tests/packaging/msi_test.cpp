// The MSI as a Windows user installs it, with msiexec under Wine in the
// test prefix: a per-machine install into Program Files\Wordloom of what
// the build staged (the three programs, the language server running from
// there), a Start-menu shortcut for the window and an entry in the
// installed programs; the feature AddToPath, which lets a new process find
// wordloomc and wordloom-lsp by their names alone; the window started from the shortcut's
// target while Program Files\Wordloom can't be written, keeping its
// settings in %APPDATA%\wordloom; upgrades that leave one entry; and an
// uninstall that removes what was installed and leaves the settings.
//
// Each test starts with no Wordloom installed and leaves none behind. The
// tests change the prefix's Program Files, registry and PATH, so they run
// alone (RUN_SERIAL).
#include <windows.h>
#include <msi.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <userenv.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/windows_driver.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const std::wstring kUpgradeCode = L"{" WL_UPGRADE_CODE L"}";
const std::wstring kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const wchar_t kEnvironmentKey[] =
    L"System\\CurrentControlSet\\Control\\Session Manager\\Environment";
const std::string kSection = "[\220\335\222\350]";  // [設定] in code page 932

// A path of the build (a Unix one) as Windows programs name it, on drive Z:.
std::wstring windowsName(const std::string& unixPath) {
  std::wstring name = L"Z:" + wide(unixPath);
  std::replace(name.begin(), name.end(), L'/', L'\\');
  return name;
}

std::wstring knownFolder(int csidl) {
  wchar_t path[MAX_PATH];
  if (SHGetFolderPathW(nullptr, csidl, nullptr, 0, path) != S_OK) return L"";
  return path;
}

std::wstring installFolder() { return knownFolder(CSIDL_PROGRAM_FILES) + L"\\Wordloom"; }

std::wstring variable(const wchar_t* name) {
  wchar_t value[32768];
  DWORD n = GetEnvironmentVariableW(name, value, 32768);
  return n > 0 && n < 32768 ? value : L"";
}

std::wstring settingsInAppData() { return variable(L"APPDATA") + L"\\wordloom\\WLoom.ini"; }

bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs commandLine with the environment block environment (null: this
// process's) in folder, and waits for it; its exit code, -1 when it did not
// start or end, with its standard output in output.
int run(const std::wstring& commandLine, std::string* output = nullptr, void* environment = nullptr,
        const std::wstring& folder = L"") {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (output != nullptr && !CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
  if (readEnd != nullptr) SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (writeEnd != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  }
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine;
  BOOL started =
      CreateProcessW(nullptr, &line[0], nullptr, nullptr, writeEnd != nullptr,
                     environment != nullptr ? CREATE_UNICODE_ENVIRONMENT : 0, environment,
                     folder.empty() ? nullptr : folder.c_str(), &startup, &process);
  if (writeEnd != nullptr) CloseHandle(writeEnd);
  if (output != nullptr) {
    output->clear();
    char buffer[4096];
    DWORD got = 0;
    while (started && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      output->append(buffer, got);
    }
    CloseHandle(readEnd);
  }
  if (!started) return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return static_cast<int>(code);
}

int msiexec(const std::wstring& arguments) { return run(L"msiexec.exe " + arguments + L" /qn"); }

// The product codes of every Wordloom installed.
std::vector<std::wstring> installedProducts() {
  std::vector<std::wstring> products;
  wchar_t code[39];
  for (DWORD i = 0; MsiEnumRelatedProductsW(kUpgradeCode.c_str(), 0, i, code) == ERROR_SUCCESS;
       ++i) {
    products.push_back(code);
  }
  return products;
}

// The installed programs' entries that are Wordloom's, by their keys.
std::vector<std::wstring> entries() {
  std::vector<std::wstring> found;
  HKEY list = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey.c_str(), 0, KEY_READ | KEY_WOW64_64KEY,
                    &list) != ERROR_SUCCESS) {
    return found;
  }
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(list, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    wchar_t shown[256];
    DWORD size = sizeof shown;
    if (RegGetValueW(list, name, L"DisplayName", RRF_RT_REG_SZ, nullptr, shown, &size) ==
            ERROR_SUCCESS &&
        std::wstring(shown) == L"Wordloom") {
      found.push_back(name);
    }
  }
  RegCloseKey(list);
  return found;
}

std::wstring entryValue(const std::wstring& product, const wchar_t* name) {
  wchar_t value[1024];
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, (kUninstallKey + product).c_str(), name,
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND | RRF_SUBKEY_WOW6464KEY,
                   nullptr, value, &size) != ERROR_SUCCESS) {
    return L"(none)";
  }
  return value;
}

// The system's PATH as the registry holds it for processes started later.
std::wstring systemPath() {
  wchar_t value[32768];
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kEnvironmentKey, L"PATH",
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value,
                   &size) != ERROR_SUCCESS) {
    return L"";
  }
  return value;
}

void setSystemPath(const std::wstring& path) {
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kEnvironmentKey, L"PATH", REG_EXPAND_SZ, path.c_str(),
                  static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
}

// What command (a program of Wordloom by its name alone, and its
// arguments) says in a command prompt started as the shell starts a
// program, with the environment of the registry as it is now, in a folder
// that holds no Wordloom; "" when it was not found or failed.
std::string byItsName(const std::wstring& command) {
  HANDLE token = nullptr;
  void* environment = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token)) return "";
  BOOL made = CreateEnvironmentBlock(&environment, token, FALSE);
  CloseHandle(token);
  if (!made) return "";
  std::string said;
  int code = run(L"cmd.exe /c " + command, &said, environment, knownFolder(CSIDL_WINDOWS));
  DestroyEnvironmentBlock(environment);
  return code == 0 ? said : "";
}

// The files of folder and those below it, by their paths in it, "/"
// between folders, sorted; each with its bytes.
std::vector<std::pair<std::string, std::string>> filesIn(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    files.emplace_back(fs::relative(it->path(), folder).generic_u8string(),
                       ScratchFolder::contentsOf(it->path().u8string()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The Start menu's shortcut to the window: where the shortcut file is, and
// the program and working folder it names. A per-machine install puts it
// in the menu of every user; Wine puts it in the installing user's.
struct Shortcut {
  std::wstring file, target, folder;
};

Shortcut startMenuShortcut() {
  Shortcut found;
  for (int csidl : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS}) {
    std::wstring file = knownFolder(csidl) + L"\\Wordloom.lnk";
    if (exists(file)) found.file = file;
  }
  if (found.file.empty()) return found;
  IShellLinkW* link = nullptr;
  if (CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                       reinterpret_cast<void**>(&link)) != S_OK) {
    return found;
  }
  IPersistFile* persisted = nullptr;
  wchar_t path[MAX_PATH];
  if (link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persisted)) == S_OK) {
    if (persisted->Load(found.file.c_str(), STGM_READ) == S_OK) {
      if (link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK) found.target = path;
      if (link->GetWorkingDirectory(path, MAX_PATH) == S_OK) found.folder = path;
    }
    persisted->Release();
  }
  link->Release();
  return found;
}

bool sameFolder(std::wstring a, std::wstring b) {
  while (!a.empty() && a.back() == L'\\') a.pop_back();
  while (!b.empty() && b.back() == L'\\') b.pop_back();
  return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

// Runs a shell command on the Unix side of Wine and waits for it; its exit
// status, -1 when it did not report one in time. Wine starts a Unix
// program by its name on drive Z:, but gives no handle to wait for, so the
// command writes its status to a file when it is done.
int unixCommand(const std::string& command) {
  ScratchFolder folder;
  std::wstring report = wide(folder.pathOf("status"));
  std::wstring line =
      L"/bin/sh -c \"" + wide(command) + L"; echo $? >'" + wide(unixPath(report)) + L"'\"";
  WindowsProgram shell;
  if (!shell.start(L"Z:\\bin\\sh", line, L"")) return -1;
  std::string status;
  waitUntil(
      [&] {
        status = ScratchFolder::contentsOf(utf8(report));
        return status.find('\n') != std::string::npos;
      },
      30);
  return status.empty() ? -1 : std::stoi(status);
}

// Whether a new file can be made in folder, tried as the program tries it.
bool canWriteIn(const std::wstring& folder) {
  std::wstring probe = folder + L"\\probe.tmp";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Program Files\Wordloom made unwritable for the programs of the prefix,
// as it is for an ordinary user on Windows, until the end of the scope.
// Under Wine access comes from the Unix side: the folder made immutable
// (chattr +i), which holds for root too, or, where that is refused (a user
// who is not root), read-only.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const std::wstring& folder) : unix_(unixPath(folder)) {
    unixCommand("chattr +i '" + unix_ + "' 2>/dev/null || chmod a-w '" + unix_ + "'");
  }
  ~UnwritableFolder() { writable(unix_); }
  static void writable(const std::string& unix) {
    if (unix.empty()) return;
    unixCommand("chattr -i '" + unix + "' 2>/dev/null; chmod u+w '" + unix + "'");
  }

 private:
  std::string unix_;
};

// Removes every Wordloom installed, and the settings an earlier run left.
void uninstallEverything() {
  if (exists(installFolder())) UnwritableFolder::writable(unixPath(installFolder()));
  for (const std::wstring& product : installedProducts()) msiexec(L"/x " + product);
  std::error_code ignored;
  fs::remove_all(fs::path(installFolder()), ignored);
  fs::remove_all(fs::path(settingsInAppData()).parent_path(), ignored);
}

// Every test finds the system's PATH as it was, with no empty part: Wine's
// uninstall leaves the separator of the folder it took off, and Wine's
// command prompt stops looking for a program at an empty part of PATH.
class Msi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitialize(nullptr);
    path_ = systemPath();
    for (size_t at; (at = path_.find(L";;")) != std::wstring::npos;) path_.erase(at, 1);
    if (!path_.empty() && path_.back() == L';') path_.pop_back();
    setSystemPath(path_);
  }
  void SetUp() override {
    uninstallEverything();
    ASSERT_TRUE(installedProducts().empty());
  }
  void TearDown() override {
    uninstallEverything();
    setSystemPath(path_);
  }

  static std::wstring path_;

  const std::wstring msi = windowsName(WL_MSI);
};

std::wstring Msi::path_;

TEST_F(Msi, InstallsForEveryMachineUserWithAShortcutAndAnEntry) {
  ASSERT_EQ(msiexec(L"/i \"" + msi + L"\""), 0);

  // What the build staged, byte for byte: the programs, README.txt, the
  // guides and the examples.
  auto staged = filesIn(fs::u8path(WL_STAGE));
  ASSERT_FALSE(staged.empty());
  EXPECT_EQ(filesIn(fs::path(installFolder())), staged);
  // The language server among them, which runs from there.
  std::string help;
  EXPECT_EQ(run(L"\"" + installFolder() + L"\\wordloom-lsp.exe\" --help", &help), 0);
  EXPECT_NE(help.find("language server"), std::string::npos) << help;

  Shortcut shortcut = startMenuShortcut();
  ASSERT_FALSE(shortcut.file.empty()) << "no Wordloom.lnk in the Start menu";
  EXPECT_EQ(_wcsicmp(shortcut.target.c_str(), (installFolder() + L"\\wordloom.exe").c_str()), 0)
      << utf8(shortcut.target);
  EXPECT_TRUE(sameFolder(shortcut.folder, installFolder())) << utf8(shortcut.folder);

  std::vector<std::wstring> listed = entries();
  ASSERT_EQ(listed.size(), 1u);
  const std::wstring& product = listed[0];
  EXPECT_EQ(installedProducts(), std::vector<std::wstring>{product});
  EXPECT_EQ(entryValue(product, L"DisplayVersion"), L"1.10");
  EXPECT_EQ(entryValue(product, L"Publisher"), L"The Wordloom developers");
  EXPECT_EQ(entryValue(product, L"DisplayIcon"), installFolder() + L"\\wordloom.exe,0");
  // The icon that Windows' own list shows, kept by the installer.
  wchar_t icon[MAX_PATH];
  DWORD length = MAX_PATH;
  ASSERT_EQ(MsiGetProductInfoW(product.c_str(), INSTALLPROPERTY_PRODUCTICON, icon, &length),
            static_cast<UINT>(ERROR_SUCCESS));
  EXPECT_TRUE(exists(icon)) << utf8(icon);

  // Without the feature that asks for it, PATH is left alone.
  EXPECT_EQ(systemPath().find(installFolder()), std::wstring::npos) << utf8(systemPath());

  ASSERT_EQ(msiexec(L"/x \"" + msi + L"\""), 0);
  EXPECT_FALSE(exists(installFolder()));
  EXPECT_FALSE(exists(shortcut.file));
  EXPECT_TRUE(entries().empty());
  EXPECT_TRUE(installedProducts().empty());
}

// wordloomc, and wordloom-lsp, which an editor starts by its name.
TEST_F(Msi, AddToPathLetsANewProcessRunTheProgramsByTheirNames) {
  EXPECT_EQ(byItsName(L"wordloomc --version"), "");
  EXPECT_EQ(byItsName(L"wordloom-lsp --help"), "");
  ASSERT_EQ(msiexec(L"/i \"" + msi + L"\" ADDLOCAL=ALL"), 0);
  EXPECT_EQ(byItsName(L"wordloomc --version"), "Wordloom 1.10\n");
  std::string help = byItsName(L"wordloom-lsp --help");
  EXPECT_NE(help.find("language server"), std::string::npos) << help;

  ASSERT_EQ(msiexec(L"/x \"" + msi + L"\""), 0);
  EXPECT_EQ(systemPath().find(installFolder()), std::wstring::npos) << utf8(systemPath());
  EXPECT_EQ(byItsName(L"wordloomc --version"), "");
}

// The window as the Start menu starts it, in a Program Files\Wordloom that
// it can't write: its settings go to %APPDATA%\wordloom\WLoom.ini, and stay
// there when Wordloom is uninstalled. A WLoom.ini beside the program (one
// that a copy which could write its folder made there) is the user's too,
// and stays with the folder that holds it.
TEST_F(Msi, TheWindowKeepsItsSettingsInAppDataAndTheUninstallLeavesThem) {
  if (!haveDesktop()) GTEST_SKIP() << "no X server for Wine (run under xvfb-run)";
  ASSERT_EQ(msiexec(L"/i \"" + msi + L"\""), 0);
  Shortcut shortcut = startMenuShortcut();
  ASSERT_FALSE(shortcut.target.empty());
  {
    UnwritableFolder unwritable(installFolder());
    ASSERT_FALSE(canWriteIn(installFolder()))
        << "Program Files\\Wordloom could not be made unwritable (chattr +i as root on a "
           "file system that has it, or chmod as another user)";
    WindowsProgram window;
    ASSERT_TRUE(window.start(shortcut.target, L"\"" + shortcut.target + L"\"", shortcut.folder));
    HWND main = waitForTitle(window.id(), L"Wordloom - Big Endian [bin]", 20);
    ASSERT_NE(main, nullptr) << "the window did not open";
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(window.ended(10, code)) << "the window did not end";
    EXPECT_EQ(code, 0u);
  }
  std::string settings = ScratchFolder::contentsOf(utf8(settingsInAppData()));
  EXPECT_EQ(settings.rfind(kSection + "\r\n", 0), 0u) << settings;
  EXPECT_FALSE(exists(installFolder() + L"\\WLoom.ini"));

  std::string beside = kSection + "\r\nTYPE=1\r\n";
  std::ofstream(fs::path(installFolder() + L"\\WLoom.ini"), std::ios::binary) << beside;
  ASSERT_EQ(msiexec(L"/x \"" + msi + L"\""), 0);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(ScratchFolder::contentsOf(utf8(settingsInAppData())), settings);
  auto left = filesIn(fs::path(installFolder()));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], std::make_pair(std::string("WLoom.ini"), beside));
}

// Each install of a newer version, or of this version built again, replaces
// the Wordloom installed; an older one refuses to go over it. Each is
// installed with every feature, and PATH holds the programs' folder once.
// (Windows Installer carries the features chosen over to the newer
// version; Wine doesn't, so nothing here relies on it.)
TEST_F(Msi, AnUpgradeLeavesOneEntry) {
  ASSERT_EQ(msiexec(L"/i \"" + windowsName(WL_OLDER_MSI) + L"\" ADDLOCAL=ALL"), 0);
  std::vector<std::wstring> older = entries();
  ASSERT_EQ(older.size(), 1u);
  EXPECT_EQ(entryValue(older[0], L"DisplayVersion"), L"" WL_OLDER_VERSION);

  std::wstring before = older[0];
  for (const std::string& newer : {std::string(WL_MSI), std::string(WL_REBUILT_MSI)}) {
    SCOPED_TRACE(newer);
    ASSERT_EQ(msiexec(L"/i \"" + windowsName(newer) + L"\" ADDLOCAL=ALL"), 0);
    std::vector<std::wstring> listed = entries();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0], before);
    EXPECT_EQ(installedProducts(), listed);
    EXPECT_EQ(entryValue(listed[0], L"DisplayVersion"), L"1.10");
    std::wstring path = systemPath();
    size_t at = path.find(installFolder());
    EXPECT_NE(at, std::wstring::npos) << utf8(path);
    EXPECT_EQ(path.find(installFolder(), at + 1), std::wstring::npos) << utf8(path);
    before = listed[0];
  }

  EXPECT_NE(msiexec(L"/i \"" + windowsName(WL_OLDER_MSI) + L"\""), 0);
  EXPECT_EQ(entries(), std::vector<std::wstring>{before});
  EXPECT_EQ(entryValue(before, L"DisplayVersion"), L"1.10");
}

}  // namespace
