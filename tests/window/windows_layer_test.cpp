// The window on Win32, in this process: the main window as start-up opens
// it, looked at through Windows' own calls, for what another process can't
// see or do: the controls Windows made from the template, the menus' check
// marks and grey items, files dropped on the window, and texts crossing
// between code page 932 and the system's UTF-16.
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/resources.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/startup.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/ui_application.h"
#include "platform/ui_controls.h"
#include "platform/windows/ui_window_win32.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/windows_desktop.h"

namespace {

const std::string kSettingsSection = "[\220\335\222\350]\r\n";  // [設定]

std::wstring wide(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 1 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &out[0], n);
  return out;
}

std::wstring textOf(HWND window) {
  wchar_t text[1024] = L"";
  GetWindowTextW(window, text, 1024);
  return text;
}

// A drop of files as the shell hands it over: one block of global memory
// with the names after its header, the list ended by an empty name.
HDROP dropOf(const std::vector<std::wstring>& files) {
  std::wstring names;
  for (const std::wstring& file : files) names += file + L'\0';
  names += L'\0';
  size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(),
              names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

class WindowsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveDesktop()) GTEST_SKIP() << "no X server for Wine (run under xvfb-run)";
    ASSERT_TRUE(copyText(programDirectory, folder.path().c_str()));
    setDefaultSettings(settings);
    scriptChosen = 0;
    setCurrentScript("");
    commandLineArgument = nullptr;
  }
  void TearDown() override {
    if (mainWindow != nullptr) closeMainWindow();
    programDirectory[0] = '\0';
  }

  void openWindow(const std::string& settingsKeys = "") {
    openWindowOn(kSettingsSection + settingsKeys);
  }
  // Opens the window on a settings file of these bytes.
  void openWindowOn(const std::string& settingsBytes) {
    folder.write("WLoom.ini", settingsBytes);
    loadSettings();
    ASSERT_TRUE(openMainWindow());
    hwnd = hwndOf(mainWindow->window);
  }

  UINT menuState(HMENU menu, UINT id) const { return GetMenuState(menu, id, MF_BYCOMMAND); }

  ScratchFolder folder;
  HWND hwnd = nullptr;
};

// Windows turns the template's dialog units into pixels from its font; the
// menu bar lies above the client area, which keeps the template's size.
TEST_F(WindowsWindowTest, MainWindowIsTheTemplateInDialogUnits) {
  openWindow();
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT whole{0, 0, mainWindowTemplate.width, mainWindowTemplate.height};
  MapDialogRect(hwnd, &whole);
  EXPECT_EQ(client.right, whole.right);
  EXPECT_EQ(client.bottom, whole.bottom);
  ASSERT_NE(GetMenu(hwnd), nullptr);

  for (int32_t i = 0; i < mainWindowTemplate.controlCount; ++i) {
    const ControlTemplate& c = mainWindowTemplate.controls[i];
    if (c.id == kNoControlId) continue;
    SCOPED_TRACE(c.id);
    HWND control = GetDlgItem(hwnd, c.id);
    ASSERT_NE(control, nullptr);
    // Windows converts the corner and the size each on its own.
    RECT expected{c.x, c.y, c.width, c.height};
    MapDialogRect(hwnd, &expected);
    RECT placed{};
    GetWindowRect(control, &placed);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, expected.left);
    EXPECT_EQ(placed.top, expected.top);
    EXPECT_EQ(placed.right - placed.left, expected.right);
    EXPECT_EQ(placed.bottom - placed.top, expected.bottom);
  }
  LONG browse = GetWindowLongW(GetDlgItem(hwnd, kIdBrowse), GWL_STYLE);
  EXPECT_EQ(browse & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_NE(browse & WS_TABSTOP, 0);
  LONG box = GetWindowLongW(GetDlgItem(hwnd, kIdMessageBox), GWL_STYLE);
  EXPECT_NE(box & ES_MULTILINE, 0);
  EXPECT_NE(box & ES_READONLY, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, kIdConvert)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, kIdEdit)));
  // Files dropped on it come through OLE, in place of WM_DROPFILES.
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  EXPECT_EQ(RevokeDragDrop(hwnd), S_OK);
}

// The menus carry the table's captions with their keys; the byte order's
// check mark follows TYPE.
TEST_F(WindowsWindowTest, TypeMenuChecksTheByteOrder) {
  openWindow("TYPE=1\r\n");
  HMENU menu = GetMenu(hwnd);
  wchar_t caption[64] = L"";
  GetMenuStringW(menu, 0, caption, 64, MF_BYPOSITION);
  EXPECT_STREQ(caption, L"\uff8c\uff67\uff72\uff99(&F)");  // ﾌｧｲﾙ(&F)
  GetMenuStringW(menu, kIdBigEndian, caption, 64, MF_BYCOMMAND);
  EXPECT_STREQ(caption, L"Big Endian (&B)");
  EXPECT_EQ(menuState(menu, kIdBigEndian) & MF_CHECKED, 0u);
  EXPECT_NE(menuState(menu, kIdLittleEndian) & MF_CHECKED, 0u);
  mainWindow->handleCommand(kIdBigEndian);
  EXPECT_NE(menuState(menu, kIdBigEndian) & MF_CHECKED, 0u);
  EXPECT_EQ(menuState(menu, kIdLittleEndian) & MF_CHECKED, 0u);
  EXPECT_EQ(textOf(hwnd), L"Wordloom - Big Endian [bin]");
}

// The window's own system menu ends in a separator and the version item,
// which is grey while the window is minimised.
TEST_F(WindowsWindowTest, SystemMenuHoldsTheVersionItemGreyWhileMinimised) {
  openWindow();
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  ASSERT_NE(menu, nullptr);
  int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 2);
  EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(kIdAbout));
  EXPECT_NE(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR, 0u);
  wchar_t caption[64] = L"";
  GetMenuStringW(menu, kIdAbout, caption, 64, MF_BYCOMMAND);
  EXPECT_STREQ(caption,
               L"\uff8a\uff9e\uff70\uff7c\uff9e\uff6e\uff9d\u60c5\u5831(&V)");  // ﾊﾞｰｼﾞｮﾝ情報(&V)
  EXPECT_EQ(menuState(menu, kIdAbout) & MF_GRAYED, 0u);

  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_NE(menuState(menu, kIdAbout) & MF_GRAYED, 0u);
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_EQ(menuState(menu, kIdAbout) & MF_GRAYED, 0u);
}

// Of several files dropped on the window the first becomes the script; a
// name that code page 932 can't write is refused, and the message box says
// which.
TEST_F(WindowsWindowTest, FirstDroppedFileBecomesTheScript) {
  openWindow();
  std::string first = folder.write("\xe8\xa1\xa8.txt", "1\r\n");  // 表.txt
  std::string second = folder.write("b.txt", "2\r\n");
  SendMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf({wide(first), wide(second)})),
               0);
  EXPECT_EQ(textOf(GetDlgItem(hwnd, kIdScriptLabel)), L"\u8868.txt");
  std::string script = settings.SCR;
  ASSERT_GE(script.size(), 6u);
  EXPECT_EQ(script.substr(script.size() - 6), "\x95\x5c.txt");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, kIdConvert)));

  SendMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf({L"C:\\x\\\u00e9.txt"})), 0);
  EXPECT_EQ(std::string(settings.SCR), script);
  std::wstring message = textOf(GetDlgItem(hwnd, kIdMessageBox));
  EXPECT_NE(message.find(L"C:\\x\\?.txt"), std::wstring::npos);
}

// What the user typed reaches the program in code page 932, a character it
// lacks as "?", cut between characters; the message box breaks its lines at
// the program's "\n" both ways.
TEST_F(WindowsWindowTest, TextsCrossTheCodePageBothWays) {
  openWindow();
  WindowHandle window = mainWindow->window;
  SetWindowTextW(GetDlgItem(hwnd, kIdMessageBox), L"a\u00e9\u8868");  // aé表
  char text[8];
  EXPECT_EQ(controlText(window, kIdMessageBox, text, sizeof text), 4);
  EXPECT_STREQ(text, "a?\x95\x5c");
  EXPECT_EQ(controlText(window, kIdMessageBox, text, 4), 2);  // 表 would not fit whole
  EXPECT_STREQ(text, "a?");

  setControlText(window, kIdMessageBox, "one\ntwo");
  EXPECT_EQ(textOf(GetDlgItem(hwnd, kIdMessageBox)), L"one\r\ntwo");
  EXPECT_EQ(controlText(window, kIdMessageBox, text, sizeof text), 7);
  EXPECT_STREQ(text, "one\ntwo");
}

std::string utf16le(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// UTF-16LE with its mark, as Windows' own profile functions read and write
// it: the window starts on what it holds, and the exit writes it back in
// UTF-16LE, with no section of code page 932 after it.
TEST_F(WindowsWindowTest, AUtf16SettingsFileIsReadAndWrittenBackInUtf16) {
  const std::wstring held = L"[\u8a2d\u5b9a]\r\nTYPE=1\r\nEXTL=\u8868\r\n";  // [設定], 表
  openWindowOn(utf16le(held));
  EXPECT_EQ(textOf(hwnd), L"Wordloom - Little Endian [\u8868]");
  EXPECT_EQ(textOf(GetDlgItem(hwnd, kIdMessageBox)), L"");
  mainWindow->handleCommand(kCommandCancel);
  std::string saved = ScratchFolder::contentsOf(folder.pathOf("WLoom.ini"));
  std::string expected = utf16le(held + L"WIN_X=");
  EXPECT_EQ(saved.compare(0, expected.size(), expected), 0);
  EXPECT_EQ(saved.size() % 2, 0u);
  EXPECT_EQ(saved.find("\x90\xDD\x92\xE8"), std::string::npos);  // 設定 in code page 932
  setDefaultSettings(settings);
  loadSettings();
  EXPECT_EQ(settings.TYPE, 1);
  EXPECT_STREQ(settings.EXTL, "\x95\x5c");
}

// A settings file that can't be read faithfully is named in the message box
// at start, and the exit leaves it as it was.
TEST_F(WindowsWindowTest, NamesASettingsFileItCantReadAndLeavesIt) {
  const std::string odd = "\xFF\xFE[";  // UTF-16 of an odd length
  openWindowOn(odd);
  std::wstring message = textOf(GetDlgItem(hwnd, kIdMessageBox));
  EXPECT_EQ(message.find(wide("設定ﾌｧｲﾙ'")), 0u);
  std::wstring tail = wide("WLoom.ini'を正しく読み込めないため、設定はこのﾌｧｲﾙに保存されません。");
  ASSERT_GE(message.size(), tail.size());
  EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
  mainWindow->handleCommand(kCommandCancel);
  EXPECT_EQ(ScratchFolder::contentsOf(folder.pathOf("WLoom.ini")), odd);
}

// What a timer saw while a modal dialog ran, and the dialog it then closed.
struct ModalWatch {
  HWND owner = nullptr;
  HCURSOR cursor = nullptr;
  bool ownerEnabled = true;
  bool seen = false;
  std::wstring messageBox;  // the owner's message box meanwhile
};
ModalWatch* watch = nullptr;

void CALLBACK lookAtModal(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = GetLastActivePopup(watch->owner);
  if (dialog == watch->owner) return;
  KillTimer(nullptr, timer);
  watch->seen = true;
  watch->cursor = GetCursor();
  watch->ownerEnabled = IsWindowEnabled(watch->owner) != FALSE;
  watch->messageBox = textOf(GetDlgItem(watch->owner, kIdMessageBox));
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

// The wait cursor stays up until the work is done, but a modal dialog that
// the work opens (the notice) shows the ordinary cursor, with its owner
// disabled; the wait cursor comes back when the dialog closes.
TEST_F(WindowsWindowTest, WaitCursorGivesWayToModalDialogs) {
  openWindow();
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  SetCursor(arrow);
  beginWaitCursor();
  EXPECT_EQ(GetCursor(), wait);

  ModalWatch seen;
  seen.owner = hwnd;
  watch = &seen;
  SetTimer(nullptr, 0, 50, lookAtModal);
  aboutDialog.show(mainWindow->window);
  watch = nullptr;
  ASSERT_TRUE(seen.seen) << "no modal dialog";
  EXPECT_EQ(seen.cursor, arrow);
  EXPECT_FALSE(seen.ownerEnabled);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_TRUE(IsWindowEnabled(hwnd));

  endWaitCursor();
  EXPECT_EQ(GetCursor(), arrow);
}

// Converts the current script with the convert button, closing the notice
// it opens; what the timer saw meanwhile.
ModalWatch convertThroughTheNotice(HWND owner) {
  ModalWatch seen;
  seen.owner = owner;
  watch = &seen;
  SetTimer(nullptr, 0, 50, lookAtModal);
  SendMessageW(owner, WM_COMMAND, kIdConvert, 0);
  watch = nullptr;
  return seen;
}

// A conversion that wrote its image shows its warnings in the message box,
// in Japanese, before the notice; one without leaves the box empty.
TEST_F(WindowsWindowTest, WarningsAfterASuccessfulConversion) {
  std::string script = folder.write("w.txt", "1\r\n'\\q'\r\n");
  openWindow("SCR=" + script + "\r\n");
  ModalWatch seen = convertThroughTheNotice(hwnd);
  ASSERT_TRUE(seen.seen) << "no notice";
  std::wstring expected =
      wide(script + " (2):警告: \"\\q\" はｴｽｹｰﾌﾟではありません。\\ は捨てられ、\"\\q\" は \"q\" に"
                    "なります。ｴｽｹｰﾌﾟは \\n \\t \\r \\0 \\a \\b \\f \\v \\\\ \\\" \\' \\? で、\\ そ"
                    "のものは \"\\\\\" と書きます");
  EXPECT_EQ(seen.messageBox, expected);
  EXPECT_EQ(textOf(GetDlgItem(hwnd, kIdMessageBox)), expected);
  EXPECT_FALSE(folder.read("w.bin").value_or("").empty());

  folder.write("w.txt", "1\r\n");
  EXPECT_TRUE(convertThroughTheNotice(hwnd).seen);
  EXPECT_EQ(textOf(GetDlgItem(hwnd, kIdMessageBox)), L"");
}

}  // namespace
