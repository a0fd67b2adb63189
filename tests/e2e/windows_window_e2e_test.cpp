// The real wordloom.exe on Windows (under Wine, on the X server of
// xvfb-run in the test prefix's virtual desktop of 1024 x 768), driven by
// keys and clicks from this process: the title for each byte order, where
// the window starts, exit through the File menu from the keyboard, the
// settings file it leaves behind, the settings dialog's and the About
// box's places, the keys of the main window, a file dropped on it through
// the X server, and the editor association from end to end, the editor
// being record_args, which writes down how it was started.
//
// The program runs from a copy in a scratch folder, so its settings file
// is written there and no earlier run's file is read.
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/windows_driver.h"
#include "tests/platform/recorder.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string kSection = "[\220\335\222\350]";               // [設定] in code page 932
const std::wstring kSettingsTitle = L"\u8a2d\u5b9a [Wordloom]";  // 設定 [Wordloom]
const std::wstring kNoticeTitle = L"Wordloom [\u901a\u77e5]";    // Wordloom [通知]
constexpr double kStartSeconds = 20;
constexpr double kSeconds = 10;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A path of the scratch folder as Windows writes it.
std::string windowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string keyOf(const std::string& file, const std::string& key) {
  size_t at = file.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  at += key.size() + 2;
  return file.substr(at, file.find_first_of("\r\n", at) - at);
}

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

// A dialog of the program's other than main: the first visible one that
// main owns.
HWND waitForOwned(DWORD pid, HWND main, double seconds) {
  return waitForWindow(
      pid, [main](HWND window) { return GetWindow(window, GW_OWNER) == main; }, seconds);
}

// A copy of wordloom.exe in a scratch folder, with its settings file
// beside it, and the program run from it.
struct Session {
  // Starts the copy on arguments with the settings file settings (none
  // when empty).
  bool start(const std::string& settings, const std::string& arguments) {
    program = windowsPath(folder.makeFolder("prog") + "wordloom.exe");
    std::filesystem::copy_file(std::filesystem::u8path(WL_WORDLOOM),
                               std::filesystem::u8path(program));
    if (!settings.empty()) folder.write("prog/WLoom.ini", settings);
    std::string line = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    return run.start(wide(program), wide(line), wide(windowsPath(folder.path())));
  }

  // The main window once it shows title, with the keyboard.
  HWND mainWindow(const std::wstring& title) {
    HWND window = waitForTitle(run.id(), title, kStartSeconds);
    EXPECT_NE(window, nullptr) << "no window titled " << utf8(title);
    if (window != nullptr) activate(window);
    return window;
  }

  // Ends the program as the close box does and waits for it.
  void close(HWND main) {
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(run.ended(kSeconds, code)) << "wordloom did not end";
    EXPECT_EQ(code, 0u);
  }

  std::string saved() const { return folder.read("prog/WLoom.ini").value_or(""); }

  ScratchFolder folder;
  std::string program;
  WindowsProgram run;
};

// Alt+F, then key.
bool fromFileMenu(HWND main, WORD key) { return chooseFromMenu(main, {VK_MENU, 'F'}, key); }
// The exit item of the File menu, chosen again should the program not have
// heard of it; true with the exit code once the program has ended.
bool endFromFileMenu(Session& s, HWND main, DWORD& code) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (fromFileMenu(main, 'X') && s.run.ended(5, code)) return true;
  }
  return false;
}

// Alt+Space, then key.
bool fromSystemMenu(HWND main, WORD key) { return chooseFromMenu(main, {VK_MENU, VK_SPACE}, key); }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveDesktop()) GTEST_SKIP() << "no X server for Wine (run under xvfb-run)";
  }
};

TEST_F(WindowTest, OpensWithItsTitleAndEndsFromTheFileMenuByKeyboard) {
  Session s;
  std::string script = windowsPath(s.folder.write("scripts/first script.txt", "1, 2\r\n"));
  ASSERT_TRUE(s.start("", "\"" + script + "\""));
  HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
  ASSERT_NE(main, nullptr);
  RECT placed = rectOf(main);
  EXPECT_EQ(controlText(main, 1002), L"first script.txt");

  DWORD code = 1;
  ASSERT_TRUE(endFromFileMenu(s, main, code)) << "wordloom did not end from its File menu";
  EXPECT_EQ(code, 0u);

  // The window had no place yet: it was centred on the screen, and that is
  // where the settings file says it was.
  std::string saved = s.saved();
  ASSERT_EQ(saved.rfind(kSection + "\r\n", 0), 0u) << saved;
  EXPECT_EQ(placed.left, (kScreenWidth - width(placed)) / 2);
  EXPECT_EQ(placed.top, (kScreenHeight - height(placed)) / 2);
  EXPECT_EQ(keyOf(saved, "WIN_X"), std::to_string(placed.left));
  EXPECT_EQ(keyOf(saved, "WIN_Y"), std::to_string(placed.top));
  EXPECT_EQ(keyOf(saved, "SCR"), script);
  EXPECT_EQ(keyOf(saved, "TYPE"), "0");
  EXPECT_EQ(keyOf(saved, "EXTB"), "bin");
}

// The settings file keeps its code page; every line the program writes
// ends in CR LF, and lines it does not own keep their bytes, line ends
// included.
TEST_F(WindowTest, RewritesTheSettingsFileInCodePage932KeepingForeignLines) {
  const std::string foreign =
      "; \x8e\xa9\x95\xaa\x82\xcc\x83\x81\x83\x82\r\n"  // ; 自分のメモ
      "[other]\r\n"
      "name=\x95\x5c\r\n";  // 表, whose second byte is "\\"
  Session s;
  ASSERT_TRUE(s.start(foreign + kSection + "\r\nTYPE=1\nEXTL=dat\nMINE=\x83\x5c\n", ""));
  HWND main = s.mainWindow(L"Wordloom - Little Endian [dat]");
  ASSERT_NE(main, nullptr);
  s.close(main);

  std::string saved = s.saved();
  EXPECT_EQ(saved.rfind(foreign + kSection + "\r\nTYPE=1\r\nEXTL=dat\r\nMINE=\x83\x5c\n", 0),
            0u)
      << ::testing::PrintToString(saved);  // ソ, a line of its own, as it was
  for (const char* key : {"WIN_X", "WIN_Y", "TYPE", "SCR", "CFLAG", "SFLAG", "LFLAG", "ENAME",
                          "SOPT", "LOPT", "FOPT", "EXTB", "EXTL"}) {
    size_t at = saved.find(std::string("\n") + key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    size_t end = saved.find('\n', at + 1);
    ASSERT_NE(end, std::string::npos) << key;
    EXPECT_EQ(saved[end - 1], '\r') << key;
  }
  EXPECT_EQ(keyOf(saved, "EXTB"), "bin");
}

// The title names the byte order and its extension; the Type menu, from
// the keyboard, switches it.
TEST_F(WindowTest, TitleFollowsTheByteOrder) {
  Session s;
  ASSERT_TRUE(s.start(kSection + "\r\nTYPE=1\r\nEXTB=img\r\nEXTL=dat\r\n", ""));
  HWND main = s.mainWindow(L"Wordloom - Little Endian [dat]");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(chooseFromMenu(main, {VK_MENU, 'T'}, 'B'));
  EXPECT_TRUE(waitForTitleOf(main, L"Wordloom - Big Endian [img]", kSeconds))
      << utf8(titleOf(main));
  ASSERT_TRUE(chooseFromMenu(main, {VK_MENU, 'T'}, 'L'));
  EXPECT_TRUE(waitForTitleOf(main, L"Wordloom - Little Endian [dat]", kSeconds))
      << utf8(titleOf(main));
  s.close(main);
  EXPECT_EQ(keyOf(s.saved(), "TYPE"), "1");
}

// Where the window starts: where it was left, centred when either position
// is missing, and moved onto the screen when it would not be on it.
TEST_F(WindowTest, StartsWhereTheSettingsSayMovedOntoTheScreen) {
  struct Case {
    int x, y;
    bool centred;   // expected: centred on both axes
    bool farRight;  // expected: right and bottom edges on the screen's
    int expectX, expectY;
  } cases[] = {
      {100, 80, false, false, 100, 80}, {-2048, 300, true, false, 0, 0},
      {300, -2048, true, false, 0, 0},  {-50, 10, false, false, 0, 10},
      {5000, 5000, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    Session s;
    ASSERT_TRUE(s.start(
        kSection + "\r\nWIN_X=" + std::to_string(c.x) + "\r\nWIN_Y=" + std::to_string(c.y) + "\r\n",
        ""));
    HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
    ASSERT_NE(main, nullptr);
    RECT placed = rectOf(main);
    if (c.centred) {
      EXPECT_EQ(placed.left, (kScreenWidth - width(placed)) / 2);
      EXPECT_EQ(placed.top, (kScreenHeight - height(placed)) / 2);
    } else if (c.farRight) {
      EXPECT_EQ(placed.right, kScreenWidth);
      EXPECT_EQ(placed.bottom, kScreenHeight);
    } else {
      EXPECT_EQ(placed.left, c.expectX);
      EXPECT_EQ(placed.top, c.expectY);
    }
    s.close(main);
    EXPECT_EQ(keyOf(s.saved(), "WIN_X"), std::to_string(placed.left));
    EXPECT_EQ(keyOf(s.saved(), "WIN_Y"), std::to_string(placed.top));
  }
}

// Modal over the main window, centred across the screen with its middle a
// quarter of its height above the screen's; Esc cancels it. An extension
// takes 16 bytes of code page 932 at most, a double-byte character two.
TEST_F(WindowTest, SettingsDialogSitsAboveTheMiddleAndLimitsTheExtensions) {
  Session s;
  ASSERT_TRUE(s.start("", ""));
  HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(fromFileMenu(main, 'S'));
  HWND dialog = waitForTitle(s.run.id(), kSettingsTitle, kSeconds);
  ASSERT_NE(dialog, nullptr) << "the settings dialog did not appear";
  RECT placed = rectOf(dialog);
  EXPECT_EQ(placed.left, kScreenWidth / 2 - width(placed) / 2);
  EXPECT_EQ(placed.top, kScreenHeight / 2 - (height(placed) / 4) * 3);
  EXPECT_FALSE(IsWindowEnabled(main)) << "the main window takes input under the dialog";
  keys({{VK_ESCAPE}});
  EXPECT_TRUE(waitGone(dialog, kSeconds)) << "Esc left the dialog open";
  EXPECT_TRUE(IsWindowEnabled(main));

  ASSERT_TRUE(fromFileMenu(main, 'S'));
  dialog = waitForTitle(s.run.id(), kSettingsTitle, kSeconds);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitForFocus(dialog, 1003, kSeconds));
  // Each edit's text is chosen whole and typed over.
  clickControl(dialog, 1000);
  ASSERT_TRUE(waitForFocus(dialog, 1000, kSeconds));
  keys({{VK_HOME}, {VK_SHIFT, VK_END}});
  typeText(L"abcdefghijklmnopqrst");
  EXPECT_TRUE(waitUntil([&] { return controlText(dialog, 1000) == L"abcdefghijklmnop"; }, kSeconds))
      << utf8(controlText(dialog, 1000));
  clickControl(dialog, 1001);
  ASSERT_TRUE(waitForFocus(dialog, 1001, kSeconds));
  keys({{VK_HOME}, {VK_SHIFT, VK_END}});
  typeText(std::wstring(10, L'\u3042'));  // あ
  EXPECT_TRUE(
      waitUntil([&] { return controlText(dialog, 1001) == std::wstring(8, L'\u3042'); }, kSeconds))
      << utf8(controlText(dialog, 1001));
  keys({{VK_RETURN}});
  EXPECT_TRUE(waitGone(dialog, kSeconds)) << "Enter left the dialog open";
  EXPECT_TRUE(waitForTitleOf(main, L"Wordloom - Big Endian [abcdefghijklmnop]", kSeconds))
      << utf8(titleOf(main));
  s.close(main);
  std::string eightA;
  for (int i = 0; i < 8; ++i) eightA += "\x82\xa0";
  EXPECT_EQ(keyOf(s.saved(), "EXTL"), eightA);
}

// The About box comes from the window's own system menu (Alt+Space), beside
// the main window, which it keeps disabled until Enter closes it; it moves
// when dragged by its background. While the window is minimised the item
// is grey, and choosing it does nothing.
TEST_F(WindowTest, AboutBoxFromTheSystemMenuBesideTheWindow) {
  Session s;
  ASSERT_TRUE(s.start(kSection + "\r\nWIN_X=100\r\nWIN_Y=50\r\n", ""));
  HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(fromSystemMenu(main, 'V'));
  HWND about = waitForOwned(s.run.id(), main, kSeconds);
  ASSERT_NE(about, nullptr) << "no About box";
  EXPECT_EQ(titleOf(about), L"");
  RECT placed = rectOf(about);
  EXPECT_EQ(placed.left, 164);  // 100 + 64
  EXPECT_EQ(placed.top, 54);    // 50 + 4
  EXPECT_FALSE(IsWindowEnabled(main));
  // The box has no title bar: dragged by its background (here by the
  // left end of a line of text, which takes no clicks), it follows.
  POINT grab{placed.left + 12, placed.top + 100};
  drag(grab, POINT{grab.x + 40, grab.y + 30});
  RECT moved = rectOf(about);
  EXPECT_EQ(moved.left, 204);  // 164 + 40
  EXPECT_EQ(moved.top, 84);    // 54 + 30
  keys({{VK_RETURN}});
  EXPECT_TRUE(waitGone(about, kSeconds)) << "Enter left the About box open";
  EXPECT_TRUE(IsWindowEnabled(main));

  ASSERT_TRUE(fromSystemMenu(main, 'N'));
  for (int i = 0; i < 100 && !IsIconic(main); ++i) pause(50);
  ASSERT_TRUE(IsIconic(main)) << "the window was not minimised";
  ASSERT_TRUE(fromSystemMenu(main, 'V'));
  EXPECT_EQ(waitForOwned(s.run.id(), main, 1), nullptr) << "the grey item opened the About box";
  keys({{VK_ESCAPE}});
  ASSERT_TRUE(fromSystemMenu(main, 'R'));
  for (int i = 0; i < 100 && IsIconic(main); ++i) pause(50);
  ASSERT_FALSE(IsIconic(main)) << "the window was not restored";
  ASSERT_TRUE(fromSystemMenu(main, 'V'));
  about = waitForOwned(s.run.id(), main, kSeconds);
  EXPECT_NE(about, nullptr) << "restored, the item stayed grey";
  keys({{VK_ESCAPE}});
  EXPECT_TRUE(waitGone(about, kSeconds)) << "Esc left the About box open";
  s.close(main);
}

// The main window from the keyboard alone: Tab and Shift+Tab go round the
// enabled controls in the template's order (実行, 参照, the message box,
// Edit); Space presses the button that has the focus (Edit starts the
// editor, 参照 opens the open-file dialog); Enter and Esc do nothing:
// neither the default button (browse) nor the window's end.
TEST_F(WindowTest, MainWindowTakesTabAndSpaceAndLeavesEnterAndEscAlone) {
  Session s;
  std::string script = windowsPath(s.folder.write("scripts/a.txt", "1\r\n"));
  std::string record = windowsPath(s.folder.pathOf("editor-record"));
  std::string editor = windowsPath(std::filesystem::absolute(WL_RECORD_ARGS).string());
  SetEnvironmentVariableW(L"WL_RECORD_FILE", wide(record).c_str());
  ASSERT_TRUE(s.start(kSection + "\r\nCFLAG=1\r\nENAME=" + editor + "\r\n", script));
  HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(waitForFocus(main, 1003, kSeconds));
  for (int id : {1004, 1005, 1007, 1003}) {
    keys({{VK_TAB}});
    EXPECT_TRUE(waitForFocus(main, id, kSeconds)) << "Tab did not reach " << id;
  }
  for (int id : {1007, 1005, 1004}) {
    keys({{VK_SHIFT, VK_TAB}});
    EXPECT_TRUE(waitForFocus(main, id, kSeconds)) << "Shift+Tab did not reach " << id;
  }
  keys({{VK_RETURN}, {VK_ESCAPE}});
  EXPECT_EQ(waitForOwned(s.run.id(), main, 1), nullptr) << "Enter or Esc opened a dialog";
  EXPECT_TRUE(s.run.running()) << "Enter or Esc ended the program";

  keys({{VK_SPACE}});
  HWND files = waitForOwned(s.run.id(), main, kSeconds);
  ASSERT_NE(files, nullptr) << "Space on 参照 opened no open-file dialog";
  keys({{VK_ESCAPE}});
  ASSERT_TRUE(waitGone(files, kSeconds)) << "Esc left the open-file dialog open";
  ASSERT_TRUE(waitForFocus(main, 1004, kSeconds));
  keys({{VK_SHIFT, VK_TAB}, {VK_SHIFT, VK_TAB}});
  ASSERT_TRUE(waitForFocus(main, 1007, kSeconds));
  keys({{VK_SPACE}});
  Record started = waitForRecord(record);
  SetEnvironmentVariableW(L"WL_RECORD_FILE", nullptr);
  ASSERT_TRUE(started.found) << "Space on Edit started no editor";
  EXPECT_EQ(started.argv.size(), 2u);
  s.close(main);
}

// A real drop from the X server (the drag source of tests/e2e/xdnd_drop.c,
// which, as a Linux file manager does, hands the drop to the prefix's
// virtual desktop, whose own process passes it on to wordloom.exe): the
// file, dropped on the message box, becomes the script. While the settings
// dialog is open, a drop on it or on the main window is refused, and the
// program goes on.
TEST_F(WindowTest, FileDroppedThroughTheXServerBecomesTheScript) {
#ifndef WL_XDND_DROP
  GTEST_SKIP() << "no drag source for the X server was built";
#else
  if (unixPath(L"C:\\").empty()) GTEST_SKIP() << "drops through the X server need Wine";
  Session s;
  std::string file = windowsPath(s.folder.write("dropped here/my script.txt", "1\r\n"));
  std::wstring report = wide(windowsPath(s.folder.pathOf("drop-report")));
  ASSERT_TRUE(s.start(kSection + "\r\nWIN_X=100\r\nWIN_Y=100\r\n", ""));
  HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
  ASSERT_NE(main, nullptr);
  auto middleOf = [](HWND window) {
    RECT r = rectOf(window);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  POINT onBox = middleOf(GetDlgItem(main, 1005));

  EXPECT_EQ(dropFromX(WL_XDND_DROP, onBox, wide(file), report, kSeconds * 3),
            "accepted\nfinished\n");
  ASSERT_TRUE(waitUntil([&] { return controlText(main, 1002) == L"my script.txt"; }, kSeconds))
      << utf8(controlText(main, 1002));

  std::string other = windowsPath(s.folder.write("other.txt", "2\r\n"));
  ASSERT_TRUE(fromFileMenu(main, 'S'));
  HWND dialog = waitForTitle(s.run.id(), kSettingsTitle, kSeconds);
  ASSERT_NE(dialog, nullptr) << "the settings dialog did not appear";
  for (POINT at : {middleOf(dialog), onBox}) {
    SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
    EXPECT_EQ(dropFromX(WL_XDND_DROP, at, wide(other), report, kSeconds * 3), "refused\n");
    ASSERT_TRUE(s.run.running()) << "wordloom ended on the drop";
  }
  keys({{VK_ESCAPE}});
  ASSERT_TRUE(waitGone(dialog, kSeconds)) << "Esc left the dialog open";
  EXPECT_EQ(controlText(main, 1002), L"my script.txt");
  s.close(main);
  EXPECT_EQ(_stricmp(keyOf(s.saved(), "SCR").c_str(), file.c_str()), 0) << keyOf(s.saved(), "SCR");
#endif
}

// The texts of a combo box's list, in order.
std::vector<std::wstring> itemsOf(HWND combo) {
  std::vector<std::wstring> items;
  LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t text[256] = L"";
    if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 256) {
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    }
    items.push_back(text);
  }
  return items;
}

// Browsing for a script opens the system's open-file dialog with the
// script's own title and file types, in the current script's folder on its
// name; a name typed there is taken from that folder.
TEST_F(WindowTest, BrowseOpensTheSystemsDialogInTheScriptsFolder) {
  Session s;
  std::string script = windowsPath(s.folder.write("scripts/a.txt", "1\r\n"));
  s.folder.write("scripts/b.txt", "2\r\n");
  ASSERT_TRUE(s.start("", script));
  HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(fromFileMenu(main, 'B'));
  HWND files = waitForOwned(s.run.id(), main, kSeconds);
  ASSERT_NE(files, nullptr) << "the open-file dialog did not appear";
  ASSERT_TRUE(
      waitUntil([files] { return GetAncestor(focusOf(files), GA_ROOT) == files; }, kSeconds));
  // ｽｸﾘﾌﾟﾄ ﾌｧｲﾙ指定; the types txt ﾌｧｲﾙ(*.txt) and すべてのﾌｧｲﾙ(*.*).
  const std::wstring file = L"\uff8c\uff67\uff72\uff99";  // ﾌｧｲﾙ
  EXPECT_EQ(titleOf(files), L"\uff7d\uff78\uff98\uff8c\uff9f\uff84 " + file + L"\u6307\u5b9a");
  EXPECT_EQ(itemsOf(GetDlgItem(files, cmb1)),
            (std::vector<std::wstring>{L"txt " + file + L"(*.txt)",
                                       L"\u3059\u3079\u3066\u306e" + file + L"(*.*)"}));
  // The name box is an edit or, in newer dialogs, a combo box.
  int name = GetDlgItem(files, edt1) != nullptr ? edt1 : cmb13;
  EXPECT_EQ(controlText(files, name), L"a.txt");
  ASSERT_TRUE(typeInto(files, name, L"b.txt"));
  keys({{VK_RETURN}});
  ASSERT_TRUE(waitGone(files, kSeconds)) << "the open-file dialog did not close";
  EXPECT_EQ(controlText(main, 1002), L"b.txt");
  s.close(main);
  EXPECT_EQ(keyOf(s.saved(), "SCR"), windowsPath(s.folder.pathOf("scripts/b.txt")));
}

// A script that converts: the image beside it, and the completion notice
// beside the main window, over it, until Enter closes it.
TEST_F(WindowTest, ConvertsAndShowsTheNoticeBesideTheWindow) {
  Session s;
  std::string script = windowsPath(s.folder.write("scripts/good.txt", "1, 0x1234\r\n"));
  ASSERT_TRUE(s.start(kSection + "\r\nWIN_X=200\r\nWIN_Y=100\r\n", script));
  HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
  ASSERT_NE(main, nullptr);
  clickControl(main, 1003);
  HWND notice = waitForTitle(s.run.id(), kNoticeTitle, kSeconds);
  ASSERT_NE(notice, nullptr) << "no completion notice";
  RECT placed = rectOf(notice);
  EXPECT_EQ(placed.left, 264);  // 200 + 64
  EXPECT_EQ(placed.top, 124);   // 100 + 24
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_EQ(s.folder.read("scripts/good.bin").value_or(""), std::string("\0\1\x12\x34", 4));
  keys({{VK_RETURN}});
  EXPECT_TRUE(waitGone(notice, kSeconds)) << "Enter left the notice open";
  s.close(main);
}

// The editor association from end to end: the settings dialog, driven by
// the keyboard, picks record_args, installed under "Program Files\My Ed",
// as the editor in the system's open-file dialog; a faulty script is
// converted and the Edit button clicked; the editor is started by its
// whole path on the script's error line.
TEST_F(WindowTest, EditorSetInTheSettingsDialogOpensTheError) {
  Session s;
  std::string script = windowsPath(s.folder.write("scripts/bad.txt", "1, 2\r\n(3 +\r\n"));
  std::string record = windowsPath(s.folder.pathOf("editor-record"));
  SetEnvironmentVariableW(L"WL_RECORD_FILE", wide(record).c_str());
  // The editor lies where programs are installed, in folders with blanks.
  std::string editor = windowsPath(s.folder.makeFolder("Program Files/My Ed") + "rec.exe");
  std::filesystem::copy_file(std::filesystem::u8path(WL_RECORD_ARGS),
                             std::filesystem::u8path(editor));
  ASSERT_TRUE(s.start("", script));
  HWND main = s.mainWindow(L"Wordloom - Big Endian [bin]");
  ASSERT_NE(main, nullptr);

  // The dialog opens with the focus on the association's check box: Space
  // turns it on, Tab moves to the browse button, Enter presses it. Each key
  // waits for the dialog to have taken the one before.
  ASSERT_TRUE(fromFileMenu(main, 'S'));
  HWND dialog = waitForTitle(s.run.id(), kSettingsTitle, kSeconds);
  ASSERT_NE(dialog, nullptr) << "the settings dialog did not appear";
  auto checked = [dialog](int id) {
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  ASSERT_TRUE(waitForFocus(dialog, 1003, kSeconds));
  keys({{VK_SPACE}});
  ASSERT_TRUE(waitUntil([&] { return checked(1003); }, kSeconds));
  keys({{VK_TAB}});
  ASSERT_TRUE(waitForFocus(dialog, 1005, kSeconds));
  keys({{VK_RETURN}});

  // The open-file dialog takes the recorder's path in its name box.
  HWND files = waitForWindow(
      s.run.id(), [dialog](HWND window) { return GetWindow(window, GW_OWNER) == dialog; },
      kSeconds);
  ASSERT_NE(files, nullptr) << "the open-file dialog did not appear";
  ASSERT_TRUE(
      waitUntil([files] { return GetAncestor(focusOf(files), GA_ROOT) == files; }, kSeconds));
  int name = GetDlgItem(files, edt1) != nullptr ? edt1 : cmb13;
  ASSERT_TRUE(typeInto(files, name, wide(editor)));
  keys({{VK_RETURN}});
  ASSERT_TRUE(waitGone(files, kSeconds)) << "the open-file dialog did not close";
  EXPECT_EQ(controlText(dialog, 1027), L"rec.exe");

  // Back on the browse button: past the start-up option's check box and
  // the file option to the line option's check box, on, into its edit,
  // "+", and Enter confirms.
  ASSERT_TRUE(waitForFocus(dialog, 1005, kSeconds));
  keys({{VK_TAB}, {VK_TAB}, {VK_TAB}});
  ASSERT_TRUE(waitForFocus(dialog, 1011, kSeconds));
  keys({{VK_SPACE}});
  ASSERT_TRUE(waitUntil([&] { return checked(1011); }, kSeconds));
  keys({{VK_TAB}});
  ASSERT_TRUE(waitForFocus(dialog, 1012, kSeconds));
  typeText(L"+");
  ASSERT_TRUE(waitUntil([dialog] { return controlText(dialog, 1012) == L"+"; }, kSeconds));
  keys({{VK_RETURN}});
  ASSERT_TRUE(waitGone(dialog, kSeconds)) << "the settings dialog stayed open";

  clickControl(main, 1003);
  for (int i = 0; i < 100 && controlText(main, 1005).find(L"(2):") == std::wstring::npos; ++i) {
    pause(50);
  }
  EXPECT_EQ(controlText(main, 1005).rfind(wide(script) + L" (2):", 0), 0u)
      << utf8(controlText(main, 1005));
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(main, 1007)));
  // A click that went astray is made again; a second editor started by a
  // slow first one would write the same record.
  for (int attempt = 0; attempt < 3 && !ScratchFolder::exists(record); ++attempt) {
    clickControl(main, 1007);
    waitUntil([&] { return ScratchFolder::exists(record); }, 5);
  }
  Record started = waitForRecord(record);
  ASSERT_TRUE(started.found) << "the editor did not start";
  ASSERT_EQ(started.argv.size(), 3u);
  EXPECT_EQ(_stricmp(started.argv[0].c_str(), editor.c_str()), 0) << started.argv[0];
  EXPECT_EQ(started.argv[1], "+2");
  EXPECT_EQ(started.argv[2], script);

  DWORD code = 1;
  ASSERT_TRUE(endFromFileMenu(s, main, code)) << "wordloom did not end from its File menu";
  std::string saved = s.saved();
  EXPECT_EQ(keyOf(saved, "CFLAG"), "1");
  EXPECT_EQ(keyOf(saved, "LFLAG"), "1");
  EXPECT_EQ(keyOf(saved, "SFLAG"), "0");
  EXPECT_EQ(keyOf(saved, "LOPT"), "+");
  EXPECT_EQ(_stricmp(keyOf(saved, "ENAME").c_str(), editor.c_str()), 0) << keyOf(saved, "ENAME");
}

}  // namespace
