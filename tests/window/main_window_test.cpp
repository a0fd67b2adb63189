// The main window's rules one by one: where the current script comes from
// and which paths it refuses, the Edit button against CFLAG, the title and
// the check marks against TYPE and the extensions, the system menu, the
// keys it takes and those it ignores, and the ways out.
#include <cstdio>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include "app/main_window.h"
#include "app/resources.h"
#include "app/startup.h"
#include "core/session.h"
#include "app/settings.h"
#include "platform/ui_menus.h"
#include "platform/qt/ui_test_seam.h"
#include "tests/window/window_test_support.h"

namespace {

class MainWindowTest : public WindowTest {
 protected:
  QMenu* systemMenu() { return window()->findChild<QMenu*>(QStringLiteral("system-menu")); }
};

TEST_F(MainWindowTest, CommandLineScriptReplacesTheSavedOne) {
  std::string saved = folder.pathOf("saved.txt");
  std::string named = folder.pathOf("with blank.txt");  // one argument, blank and all
  writeSettings("SCR=" + saved + "\r\n");
  openWindow(named.c_str());
  EXPECT_EQ(textOf(kIdScriptLabel), "with blank.txt");
  EXPECT_STREQ(settings.SCR, named.c_str());
  EXPECT_STREQ(scriptDirectory, folder.path().c_str());
  EXPECT_STREQ(scriptBaseName, "with blank");
  EXPECT_STREQ(lastErrorFile, named.c_str());
  EXPECT_TRUE(enabled(kIdConvert));
  EXPECT_EQ(scriptChosen, 1);
}

TEST_F(MainWindowTest, SavedScriptWithoutCommandLine) {
  std::string saved = folder.pathOf("saved.txt");
  writeSettings("SCR=" + saved + "\r\n");
  openWindow("");
  EXPECT_EQ(textOf(kIdScriptLabel), "saved.txt");
  EXPECT_TRUE(enabled(kIdConvert));
}

// A path that the settings can't hold, that has no code page 932 form, or
// that holds a backslash (a separator inside the program), leaves the
// current script as it was and says which path it was, however it arrived.
TEST_F(MainWindowTest, RefusesPathsTheProgramCannotHold) {
  std::string saved = folder.pathOf("saved.txt");
  std::string longest = folder.path() + std::string(511 - folder.path().size() - 4, 'x') + ".txt";
  std::string tooLong = folder.path() + std::string(512 - folder.path().size() - 4, 'y') + ".txt";
  std::string accented = folder.pathOf("café.txt");
  struct Case {
    const char* how;
    std::string path;
    std::string shown;  // empty: taken
  };
  const Case cases[] = {
      {"511 bytes", longest, ""},
      {"512 bytes", tooLong, tooLong},
      {"no 932 form", accented, folder.pathOf("caf?.txt")},
      {"not UTF-8", folder.pathOf("bad\xff.txt"), folder.pathOf("bad?.txt")},
      {"a backslash", folder.pathOf("a\\b.txt"), folder.pathOf("a\\b.txt")},
      {"kana", folder.pathOf("スクリプト.txt"), ""},
  };
  for (const Case& c : cases) {
    for (const char* source : {"command line", "drop", "browse"}) {
      SCOPED_TRACE(std::string(c.how) + " by " + source);
      writeSettings("SCR=" + saved + "\r\n");
      std::string via(source);
      openWindow(via == "command line" ? c.path.c_str() : nullptr);
      if (via == "drop") drop({c.path});
      if (via == "browse") {
        std::string answer = c.path;
        setFileDialogAnswerer(
            [](void* context, const ShownFileDialog&, std::string& chosen) {
              chosen = *static_cast<std::string*>(context);
              return true;
            },
            &answer);
        click(kIdBrowse);
      }
      if (c.shown.empty()) {
        EXPECT_EQ(textOf(kIdScriptLabel), c.path.substr(folder.path().size()));
        EXPECT_EQ(textOf(kIdMessageBox), "");
      } else {
        EXPECT_EQ(textOf(kIdScriptLabel), "saved.txt");
        EXPECT_STREQ(settings.SCR, saved.c_str());
        EXPECT_EQ(textOf(kIdMessageBox), "'" + c.shown + "'が読み込めませんでした。");
      }
      closeMainWindow();
    }
  }
}

// A settings file that start-up could not read faithfully is named once in
// the message box, below what start-up put there before, and the exit
// leaves it as it was.
TEST_F(MainWindowTest, SaysOnceThatASettingsFileItCantReadIsNotSaved) {
  const std::string odd = "\xFF\xFE[";  // UTF-16 of an odd length
  const std::string notice =
      "設定ﾌｧｲﾙ'" + folder.pathOf("WLoom.ini") + "'を正しく読み込めないため、設定はこのﾌｧｲﾙに保存されません。";
  folder.write("WLoom.ini", odd);
  openWindow();
  EXPECT_EQ(textOf(kIdMessageBox), notice);
  closeMainWindow();

  std::string refused = folder.pathOf("a\\b.txt");
  openWindow(refused.c_str());
  EXPECT_EQ(textOf(kIdMessageBox), "'" + refused + "'が読み込めませんでした。\n" + notice);
  EXPECT_EQ(exitThroughMenu(), 0);
  EXPECT_EQ(settingsFile(), odd);
  closeMainWindow();

  writeSettings("TYPE=1\r\n");
  openWindow();
  EXPECT_EQ(textOf(kIdMessageBox), "");
}

// A relative path, however it arrives, is the script by its absolute path:
// saved at exit, it names the same file when the window next starts in
// another folder.
TEST_F(MainWindowTest, ARelativePathBecomesAbsolute) {
  std::string script = folder.write("a/x.txt", "1\r\n");
  folder.write("b/x.txt", "2\r\n");
  folder.makeFolder("a/sub");
  for (const char* source : {"command line", "drop", "browse"}) {
    SCOPED_TRACE(source);
    writeSettings("");
    std::string via(source);
    {
      WorkingFolder in(folder.pathOf("a/sub"));
      std::string relative = ".././/x.txt";
      openWindow(via == "command line" ? relative.c_str() : nullptr);
      if (via == "drop") drop({relative});
      if (via == "browse") {
        setFileDialogAnswerer(
            [](void* context, const ShownFileDialog&, std::string& chosen) {
              chosen = *static_cast<std::string*>(context);
              return true;
            },
            &relative);
        click(kIdBrowse);
      }
      EXPECT_STREQ(settings.SCR, script.c_str());
      EXPECT_STREQ(scriptDirectory, folder.pathOf("a/").c_str());
      EXPECT_EQ(exitThroughMenu(), 0);
      closeMainWindow();
    }
    EXPECT_EQ(keyOf(settingsFile(), "SCR"), script);
    WorkingFolder in(folder.pathOf("b"));
    openWindow();
    EXPECT_TRUE(answerModal([&] { click(kIdConvert); }, [](QWidget*) {}));
    EXPECT_EQ(ScratchFolder::contentsOf(folder.pathOf("a/x.bin")), std::string("\0\1", 2));
    EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("b/x.bin")));
    closeMainWindow();
    std::remove(folder.pathOf("a/x.bin").c_str());
  }
}

TEST_F(MainWindowTest, DropOnTheMessageBoxReachesTheWindow) {
  openWindow();
  std::string script = folder.pathOf("dropped.txt");
  auto* box = qobject_cast<QPlainTextEdit*>(control(kIdMessageBox));
  ASSERT_NE(box, nullptr);
  drop({script}, box->viewport());
  EXPECT_EQ(textOf(kIdScriptLabel), "dropped.txt");
  EXPECT_EQ(textOf(kIdMessageBox), "");
}

// Choosing a script enables Edit for any CFLAG but 0; a failed conversion
// enables it for CFLAG 1 only; a good one leaves it alone.
TEST_F(MainWindowTest, EditButtonFollowsCflag) {
  std::string bad = folder.write("bad.txt", "(1 +\r\n");
  std::string good = folder.write("good.txt", "1\r\n");
  struct Case {
    int cflag;
    bool afterChoice, afterError;
  };
  for (Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false}}) {
    SCOPED_TRACE("CFLAG " + std::to_string(c.cflag));
    writeSettings("CFLAG=" + std::to_string(c.cflag) + "\r\n");
    openWindow(good.c_str());
    EXPECT_EQ(enabled(kIdEdit), c.afterChoice);
    EXPECT_TRUE(answerModal([&] { click(kIdConvert); }, [](QWidget*) {}));
    EXPECT_EQ(enabled(kIdEdit), c.afterChoice);
    drop({bad});
    EXPECT_EQ(enabled(kIdEdit), c.afterChoice);
    click(kIdConvert);
    EXPECT_EQ(enabled(kIdEdit), c.afterError);
    EXPECT_EQ(lastErrorLine, 1);
    closeMainWindow();
  }
}

// Edit with an editor that can't be started says so: an information box
// over the main window names the program and why.
TEST_F(MainWindowTest, EditTellsOfAnEditorThatCannotStart) {
  std::string missing = folder.pathOf("missing-editor");
  writeSettings("CFLAG=1\r\nENAME=" + missing + "\r\n");
  openWindow(folder.pathOf("a.txt").c_str());
  bool information = false;
  std::string text;
  EXPECT_TRUE(answerModal([&] { click(kIdEdit); }, [&](QWidget* shown) {
    auto* box = qobject_cast<QMessageBox*>(shown);
    ASSERT_NE(box, nullptr);
    information = box->icon() == QMessageBox::Information;
    text = box->text().toStdString();
    EXPECT_EQ(box->parentWidget(), window());
  }));
  EXPECT_TRUE(information);
  EXPECT_EQ(text, "ｴﾃﾞｨﾀｰを起動できません。\n" + missing + "\n(ﾌｧｲﾙが見つかりません)");
  EXPECT_TRUE(window()->isVisible());
}

TEST_F(MainWindowTest, ScriptThatCannotBeReadLeavesEditAlone) {
  writeSettings("CFLAG=1\r\n");
  std::string missing = folder.pathOf("missing.txt");
  openWindow(missing.c_str());
  click(kIdConvert);
  EXPECT_EQ(textOf(kIdMessageBox), "'" + missing + "'が読み込めませんでした。");
  EXPECT_TRUE(enabled(kIdEdit));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, TitleAndCheckMarksFollowTheByteOrder) {
  struct Case {
    const char* keys;
    const char* title;
    bool bigChecked;
  };
  const Case cases[] = {
      {"", "Wordloom - Big Endian [bin]", true},
      {"TYPE=1\r\nEXTL=dat\r\n", "Wordloom - Little Endian [dat]", false},
      {"TYPE=2\r\nEXTB=img\r\n", "Wordloom - Little Endian [bin]", false},
      {"TYPE=0\r\nEXTB=img\r\n", "Wordloom - Big Endian [img]", true},
  };
  for (const Case& c : cases) {
    writeSettings(c.keys);
    openWindow();
    EXPECT_EQ(title(), c.title) << c.keys;
    EXPECT_EQ(menuItem(kIdBigEndian)->isChecked(), c.bigChecked) << c.keys;
    EXPECT_EQ(menuItem(kIdLittleEndian)->isChecked(), !c.bigChecked) << c.keys;
    closeMainWindow();
  }
}

TEST_F(MainWindowTest, ChoosingTheCheckedOrderKeepsItsMark) {
  openWindow();
  menuItem(kIdBigEndian)->trigger();
  EXPECT_TRUE(menuItem(kIdBigEndian)->isChecked());
  EXPECT_FALSE(menuItem(kIdLittleEndian)->isChecked());
  EXPECT_EQ(settings.TYPE, 0);
}

// TYPE 2 from a hand-edited file is written back as it is unless the user
// picks a byte order.
TEST_F(MainWindowTest, ExitWritesEveryKeyAsItIs) {
  writeSettings("WIN_X=33\r\nWIN_Y=44\r\nTYPE=2\r\nEXTB=img\r\nSFLAG=2\r\n");
  openWindow();
  EXPECT_EQ(exitThroughMenu(), 0);
  std::string saved = settingsFile();
  EXPECT_EQ(keyOf(saved, "WIN_X"), "33");
  EXPECT_EQ(keyOf(saved, "WIN_Y"), "44");
  EXPECT_EQ(keyOf(saved, "TYPE"), "2");
  EXPECT_EQ(keyOf(saved, "EXTB"), "img");
  EXPECT_EQ(keyOf(saved, "SFLAG"), "2");
}

TEST_F(MainWindowTest, CloseBoxSavesAndQuits) {
  openWindow();
  moveWindow(mainWindow->window, 210, 120);
  EXPECT_EQ(settingsFile(), "");
  window()->close();
  EXPECT_FALSE(window()->isVisible());
  EXPECT_EQ(runLoopUntilQuit(), 0);
  EXPECT_EQ(keyOf(settingsFile(), "WIN_X"), "210");
  EXPECT_EQ(keyOf(settingsFile(), "WIN_Y"), "120");
}

// Without the dialog keys of a modal dialog, Enter and Esc do nothing, on
// the window and on its default button, which has the focus.
TEST_F(MainWindowTest, EnterAndEscDoNothing) {
  openWindow(folder.pathOf("a.txt").c_str());
  control(kIdBrowse)->setFocus();
  bool browseOpened = false;
  setFileDialogAnswerer(
      [](void* context, const ShownFileDialog&, std::string&) {
        *static_cast<bool*>(context) = true;
        return false;
      },
      &browseOpened);
  QTest::keyClick(window(), Qt::Key_Escape);
  QTest::keyClick(window(), Qt::Key_Return);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QTest::keyClick(control(kIdBrowse), key);
  }
  EXPECT_TRUE(window()->isVisible());
  EXPECT_FALSE(browseOpened);
  EXPECT_EQ(settingsFile(), "");
}

// The keyboard reaches every enabled control, each key going where the
// system sends it, to the control that has the focus: Tab and Shift+Tab go
// round them in the template's order (実行, 参照, the message box, Edit),
// past a disabled one; Space presses the button that has the focus; Enter
// and Esc press nothing, wherever the focus is.
TEST_F(MainWindowTest, TabGoesRoundTheEnabledControlsAndSpacePresses) {
  auto focused = [] {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName().toInt() : 0;
  };
  auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, key, modifiers);
  };
  int browsed = 0;
  setFileDialogAnswerer(
      [](void* context, const ShownFileDialog&, std::string&) {
        ++*static_cast<int*>(context);
        return false;
      },
      &browsed);
  std::string script = folder.pathOf("missing.txt");
  for (int cflag : {1, 0}) {
    SCOPED_TRACE("CFLAG " + std::to_string(cflag));
    writeSettings("CFLAG=" + std::to_string(cflag) + "\r\nENAME=" + folder.pathOf("no-editor") +
                  "\r\n");
    openWindow(script.c_str());
    QApplication::setActiveWindow(window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    std::vector<int> round = {kIdBrowse, kIdMessageBox, kIdEdit, kIdConvert};
    if (cflag == 0) round.erase(round.begin() + 2);
    EXPECT_EQ(focused(), kIdConvert);
    std::vector<int> forward, back;
    for (size_t i = 0; i < round.size(); ++i) {
      press(Qt::Key_Tab);
      forward.push_back(focused());
    }
    EXPECT_EQ(forward, round);
    for (size_t i = 0; i < round.size(); ++i) {
      press(Qt::Key_Backtab, Qt::ShiftModifier);
      back.push_back(focused());
    }
    std::vector<int> backwards(round.rbegin() + 1, round.rend());
    backwards.push_back(kIdConvert);
    EXPECT_EQ(back, backwards);

    for (int id : round) {
      SCOPED_TRACE(id);
      control(id)->setFocus();
      EXPECT_FALSE(answerModal(
          [&] {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) press(key);
          },
          [](QWidget*) {}));
      EXPECT_EQ(browsed, 0);
      EXPECT_EQ(textOf(kIdMessageBox), "");
      EXPECT_TRUE(window()->isVisible());
    }
    control(kIdMessageBox)->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(textOf(kIdMessageBox), "");
    control(kIdBrowse)->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(browsed, 1);
    control(kIdConvert)->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(textOf(kIdMessageBox), "'" + script + "'が読み込めませんでした。");
    if (cflag == 1) {
      control(kIdEdit)->setFocus();
      EXPECT_TRUE(answerModal([&] { press(Qt::Key_Space); }, [](QWidget*) {}));
    }
    browsed = 0;
    closeMainWindow();
  }
}

TEST_F(MainWindowTest, SettingsItemOpensTheSettingsDialog) {
  openWindow();
  ASSERT_NE(menuItem(kIdSettings), nullptr);
  std::string shown;
  EXPECT_TRUE(answerModal([&] { menuItem(kIdSettings)->trigger(); },
                          [&](QWidget* dialog) { shown = dialog->windowTitle().toStdString(); }));
  EXPECT_EQ(shown, "設定 [Wordloom]");
  EXPECT_TRUE(window()->isVisible());
}

// The system menu: the usual commands, greyed as a fixed window greys
// them, and the version item; opened by a right click on the background,
// Shift+F10 and the Menu key.
TEST_F(MainWindowTest, SystemMenuHoldsTheVersionItem) {
  openWindow();
  QMenu* menu = systemMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> captions;
  std::vector<bool> states;
  for (QAction* action : menu->actions()) {
    captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    states.push_back(action->isSeparator() || action->isEnabled());
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"元のサイズに戻す(&R)", "移動(&M)",
                                                "サイズ変更(&S)", "最小化(&N)", "最大化(&X)", "-",
                                                "閉じる(&C)\tAlt+F4", "-", "ﾊﾞｰｼﾞｮﾝ情報(&V)"}));
  EXPECT_EQ(states, (std::vector<bool>{false, true, false, true, false, true, true, true, true}));
}

TEST_F(MainWindowTest, SystemMenuOpensByMouseAndKeys) {
  openWindow();
  window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  QMenu* menu = systemMenu();
  QPoint background(4, window()->height() - 4);
  QContextMenuEvent click(QContextMenuEvent::Mouse, background, window()->mapToGlobal(background));
  QApplication::sendEvent(window(), &click);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  QTest::keyClick(window(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  QTest::keyClick(window(), Qt::Key_Menu);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
}

TEST_F(MainWindowTest, VersionItemOpensTheAboutBoxAndGreysWhenMinimised) {
  openWindow();
  QAction* version = menuItem(kIdAbout);  // the Help menu's
  QAction* inSystemMenu = nullptr;
  for (QAction* action : systemMenu()->actions()) {
    if (action->objectName() == QStringLiteral("menu-1200")) inSystemMenu = action;
  }
  ASSERT_NE(inSystemMenu, nullptr);
  ASSERT_NE(version, inSystemMenu);
  EXPECT_TRUE(answerModal([&] { inSystemMenu->trigger(); }, [](QWidget*) {}));

  window()->showMinimized();
  EXPECT_FALSE(inSystemMenu->isEnabled());
  EXPECT_TRUE(version->isEnabled());
  window()->showNormal();
  EXPECT_TRUE(inSystemMenu->isEnabled());
}

TEST_F(MainWindowTest, SystemMenuCloseExits) {
  openWindow();
  for (QAction* action : systemMenu()->actions()) {
    if (action->text().startsWith(QString::fromUtf8("閉じる"))) action->trigger();
  }
  EXPECT_EQ(runLoopUntilQuit(), 0);
  EXPECT_NE(keyOf(settingsFile(), "WIN_X"), "");
}


// A conversion that wrote its image shows its warnings in the message box,
// in Japanese, one a line, where the box would else be cleared; nothing
// else changes. A script without a trap leaves the box empty.
TEST_F(MainWindowTest, WarningsAfterASuccessfulConversion) {
  std::string script = folder.write("w.txt", "1\n\"\\q\"\n\"\x95\\\x8e\xa6\"\n");  // "表示"
  writeSettings("CFLAG=1\r\n");
  openWindow(script.c_str());
  bool noticed = false;
  EXPECT_TRUE(answerModal([&] { click(kIdConvert); }, [&](QWidget* notice) {
    // The warnings are in the box before the notice shows.
    noticed = textOf(kIdMessageBox).find("(2):警告: ") != std::string::npos;
    QTest::keyClick(notice, Qt::Key_Escape);
  }));
  EXPECT_TRUE(noticed);
  EXPECT_EQ(textOf(kIdMessageBox),
            script + " (2):警告: \"\\q\" はｴｽｹｰﾌﾟではありません。\\ は捨てられ、\"\\q\" は \"q\" "
                     "になります。ｴｽｹｰﾌﾟは \\n \\t \\r \\0 \\a \\b \\f \\v \\\\ \\\" \\' \\? で、\\ "
                     "そのものは \"\\\\\" と書きます\n" +
                script + " (3):警告: '表' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれ、\"表示\" は 95 8e a6 "
                         "になります。表示 のﾊﾞｲﾄ (95 5c 8e a6) には \"表\\示\" と書いてください");
  EXPECT_FALSE(ScratchFolder::contentsOf(folder.pathOf("w.bin")).empty());
  EXPECT_TRUE(enabled(kIdEdit));
  EXPECT_EQ(lastErrorLine, 0);

  folder.write("w.txt", "1\n");
  EXPECT_TRUE(answerModal([&] { click(kIdConvert); },
                          [](QWidget* notice) { QTest::keyClick(notice, Qt::Key_Escape); }));
  EXPECT_EQ(textOf(kIdMessageBox), "");
}

// The box shows the first hundred warnings, and how many more there were.
TEST_F(MainWindowTest, AHundredWarningsAtMost) {
  std::string many;
  for (int i = 0; i < 102; ++i) many += "'\\q'\n";
  std::string script = folder.write("many.txt", many);
  openWindow(script.c_str());
  EXPECT_TRUE(answerModal([&] { click(kIdConvert); },
                          [](QWidget* notice) { QTest::keyClick(notice, Qt::Key_Escape); }));
  std::string box = textOf(kIdMessageBox);
  EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), 100) << box;
  EXPECT_NE(box.find(script + " (100):警告: "), std::string::npos);
  EXPECT_EQ(box.find(script + " (101):"), std::string::npos);
  EXPECT_EQ(box.substr(box.rfind('\n') + 1), "ほかに 2 件の警告があります");
}

}  // namespace
