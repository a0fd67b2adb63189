// The window through a whole use, as a user meets it: start on a settings
// file, choose a script in the open-file dialog, convert it (the completion
// notice), drop a faulty script and convert it (the error in the message
// box, the Edit button on), switch the byte order, look at the About box,
// exit, and find it all in the settings file. That Edit then opens the
// editor at the error's line is the editor association's test, and the
// end-to-end test's.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "app/main_window.h"
#include "app/resources.h"
#include "platform/qt/ui_test_seam.h"
#include "platform/ui_window.h"
#include "tests/window/window_test_support.h"

namespace {

const std::string kGoodScript = "1, 0x10\r\n\"AB\"\r\n";
const std::string kBigEndianImage("\x00\x01\x00\x10\x41\x42\x00\x00", 8);
const std::string kLittleEndianImage("\x01\x00\x10\x00\x41\x42\x00\x00", 8);
const std::string kBadScript = "1, 2\r\n(3 +\r\n";  // line 2: an expression cut short

// Checks the completion notice that a conversion opened, and closes it
// with its OK button.
void checkNoticeAndClose(QWidget* notice, QWidget* owner, const std::string& output) {
  EXPECT_EQ(notice->windowTitle().toStdString(), "Wordloom [通知]");
  bool saysDone = false;
  for (QLabel* label : notice->findChildren<QLabel*>()) {
    if (label->text().toStdString() == "ｺﾝﾊﾞｰﾄ完了！") saysDone = true;
  }
  EXPECT_TRUE(saysDone);
  Corner beside{cornerOf(owner).x + 64, cornerOf(owner).y + 24};
  EXPECT_EQ(cornerOf(notice), beside);
  // The image is written before the notice says so, and the wait cursor
  // does not hang over the notice.
  EXPECT_FALSE(ScratchFolder::contentsOf(output).empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QTest::mouseClick(notice->findChild<QWidget*>(QStringLiteral("1")), Qt::LeftButton);
}

class WholeUse : public WindowTest {};

TEST_F(WholeUse, FromFirstStartToExit) {
  std::string good = folder.write("good.txt", kGoodScript);
  std::string bad = folder.write("bad.txt", kBadScript);
  std::string other = folder.write("other.txt", kGoodScript);
  writeSettings("WIN_X=40\r\nWIN_Y=30\r\nCFLAG=1\r\n");
  openWindow();

  // Start: no script yet, big-endian, where the window was left.
  EXPECT_EQ(title(), "Wordloom - Big Endian [bin]");
  EXPECT_TRUE(menuItem(kIdBigEndian)->isChecked());
  EXPECT_FALSE(menuItem(kIdLittleEndian)->isChecked());
  EXPECT_EQ(textOf(kIdScriptLabel), "");
  EXPECT_FALSE(enabled(kIdConvert));
  EXPECT_FALSE(enabled(kIdEdit));
  EXPECT_EQ(cornerOf(window()), (Corner{40, 30}));

  // Browse: the dialog opens on text files; the chosen file becomes current.
  BrowseAnswer browse;
  browse.chosen = good;
  setFileDialogAnswerer(answerBrowse, &browse);
  click(kIdBrowse);
  ASSERT_EQ(browse.calls, 1);
  EXPECT_EQ(browse.shown.title, "ｽｸﾘﾌﾟﾄ ﾌｧｲﾙ指定");
  EXPECT_EQ(browse.shown.nameFilters,
            (std::vector<std::string>{"txt ﾌｧｲﾙ(*.txt)", "すべてのﾌｧｲﾙ(*.*)"}));
  EXPECT_EQ(browse.shown.selectedNameFilter, "txt ﾌｧｲﾙ(*.txt)");
  EXPECT_EQ(browse.shown.fileName, "");
  EXPECT_FALSE(browse.shown.nativeDialog);
  EXPECT_EQ(textOf(kIdScriptLabel), "good.txt");
  EXPECT_TRUE(enabled(kIdConvert));
  EXPECT_TRUE(enabled(kIdEdit));

  // Convert: the image beside the script, then the notice.
  std::string image = folder.pathOf("good.bin");
  EXPECT_TRUE(answerModal([&] { click(kIdConvert); },
                          [&](QWidget* notice) { checkNoticeAndClose(notice, window(), image); }));
  EXPECT_EQ(ScratchFolder::contentsOf(image), kBigEndianImage);
  EXPECT_EQ(textOf(kIdMessageBox), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Drop two files: the first is taken. Its conversion fails on line 2.
  drop({bad, other});
  EXPECT_EQ(textOf(kIdScriptLabel), "bad.txt");
  EXPECT_FALSE(answerModal([&] { click(kIdConvert); }, [](QWidget*) {}));
  EXPECT_EQ(textOf(kIdMessageBox), bad + " (2):不正な数式です");
  EXPECT_TRUE(enabled(kIdEdit));
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("bad.bin")));

  // Little-endian: the title and the check marks follow; so does the image.
  menuItem(kIdLittleEndian)->trigger();
  EXPECT_EQ(title(), "Wordloom - Little Endian [bin]");
  EXPECT_FALSE(menuItem(kIdBigEndian)->isChecked());
  EXPECT_TRUE(menuItem(kIdLittleEndian)->isChecked());
  drop({good});
  EXPECT_TRUE(answerModal([&] { click(kIdConvert); },
                          [&](QWidget* notice) { checkNoticeAndClose(notice, window(), image); }));
  EXPECT_EQ(ScratchFolder::contentsOf(image), kLittleEndianImage);

  // Browse again: the dialog opens in the script's folder on its name.
  browse.chosen.clear();
  click(kIdBrowse);
  EXPECT_EQ(browse.shown.directory + "/", folder.path());
  EXPECT_EQ(browse.shown.fileName, "good.txt");
  EXPECT_EQ(textOf(kIdScriptLabel), "good.txt");

  // About, from the Help menu; Esc closes it.
  EXPECT_TRUE(answerModal([&] { menuItem(kIdAbout)->trigger(); },
                          [&](QWidget* about) {
                            EXPECT_EQ(cornerOf(about),
                                      (Corner{cornerOf(window()).x + 64, cornerOf(window()).y + 4}));
                            QTest::keyClick(about, Qt::Key_Escape);
                          }));

  // Exit: the settings file holds this run's values and the window's place.
  moveWindow(mainWindow->window, 120, 70);
  EXPECT_EQ(exitThroughMenu(), 0);
  EXPECT_FALSE(window()->isVisible());
  std::string saved = settingsFile();
  EXPECT_EQ(keyOf(saved, "WIN_X"), "120");
  EXPECT_EQ(keyOf(saved, "WIN_Y"), "70");
  EXPECT_EQ(keyOf(saved, "TYPE"), "1");
  EXPECT_EQ(keyOf(saved, "SCR"), good);
  EXPECT_EQ(keyOf(saved, "CFLAG"), "1");
  EXPECT_EQ(keyOf(saved, "EXTB"), "bin");
}

}  // namespace
