// The settings dialog, opened from the main window's File menu as a user
// opens it: the check marks and enabled controls for every mix of flags,
// the check boxes' toggling, the text limits, the editor's title when the
// dialog opens, browsing for the editor, confirming and cancelling, and
// what the main window shows afterwards.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/resources.h"
#include "app/settings_dialog.h"
#include "app/startup.h"
#include "core/session.h"
#include "app/settings.h"
#include "platform/qt/ui_test_seam.h"
#include "tests/window/window_test_support.h"

namespace {

const char* const kEditorFilters[] = {"実行ﾌｧｲﾙ (*.exe)", "すべてのﾌｧｲﾙ (*.*)"};

// The open settings dialog, its controls found by id.
struct Dialog {
  QWidget* widget;

  QWidget* control(int id) const { return widget->findChild<QWidget*>(QString::number(id)); }
  QLineEdit* edit(int id) const { return qobject_cast<QLineEdit*>(control(id)); }
  bool checked(int id) const {
    auto* box = qobject_cast<QCheckBox*>(control(id));
    return box != nullptr && box->isChecked();
  }
  bool enabled(int id) const { return control(id)->isEnabled(); }
  std::string text(int id) const { return widgetText(control(id)); }
  void click(int id) const { QTest::mouseClick(control(id), Qt::LeftButton); }
  // Types into an edit at its cursor, one key per character, as a user
  // does (the test library's own typing knows only Latin-1 keys).
  void type(int id, const QString& keys) const {
    QWidget* target = control(id);
    for (uint codePoint : keys.toUcs4()) {
      char32_t character = codePoint;
      QString text = QString::fromUcs4(&character, 1);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
      QApplication::sendEvent(target, &release);
    }
  }
  void confirm() const { click(kCommandOk); }
  void cancel() const { click(kCommandCancel); }
};

class SettingsDialogTest : public WindowTest {
 protected:
  // Opens the dialog from the File menu and runs use on it; a dialog that
  // use leaves open is closed, which cancels it. True when it opened.
  bool useSettings(const std::function<void(const Dialog&)>& use) {
    return answerModal([&] { menuItem(kIdSettings)->trigger(); },
                       [&](QWidget* shown) { use(Dialog{shown}); });
  }
};

// The editor controls that the association switches on and off; the two
// option edits also follow their own flags.
const int kEditorControls[] = {kIdEditorLabel,    kIdEditorName,    kIdBrowseEditor,
                               kIdFileOptionLabel, kIdUseStartOption, kIdUseLineOption,
                               kIdFileOption};

void expectStates(const Dialog& dialog, int cflag, int sflag, int lflag) {
  EXPECT_EQ(dialog.checked(kIdUseEditor), cflag == 1);
  EXPECT_EQ(dialog.checked(kIdUseStartOption), sflag == 1);
  EXPECT_EQ(dialog.checked(kIdUseLineOption), lflag == 1);
  for (int id : kEditorControls) EXPECT_EQ(dialog.enabled(id), cflag == 1) << "control " << id;
  EXPECT_EQ(dialog.enabled(kIdStartOption), cflag == 1 && sflag == 1);
  EXPECT_EQ(dialog.enabled(kIdLineOption), cflag == 1 && lflag == 1);
  for (int id : {kIdUseEditor, kIdExtensionBig, kIdExtensionLittle, kCommandOk, kCommandCancel}) {
    EXPECT_TRUE(dialog.enabled(id)) << "control " << id;
  }
}

TEST_F(SettingsDialogTest, ShowsTheSettingsWithTheirFlags) {
  struct Flags {
    int cflag, sflag, lflag;
  };
  const Flags cases[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1},
                         {0, 1, 1}, {2, 1, 1}, {1, 2, 2}, {2, 2, 2}};
  for (const Flags& c : cases) {
    SCOPED_TRACE("CFLAG " + std::to_string(c.cflag) + ", SFLAG " + std::to_string(c.sflag) +
                 ", LFLAG " + std::to_string(c.lflag));
    writeSettings("CFLAG=" + std::to_string(c.cflag) + "\r\nSFLAG=" + std::to_string(c.sflag) +
                  "\r\nLFLAG=" + std::to_string(c.lflag) +
                  "\r\nENAME=/usr/bin/vim\r\nFOPT=-f\r\nSOPT=-n\r\nLOPT=+\r\nEXTB=img\r\n"
                  "EXTL=dat\r\n");
    openWindow();
    EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
      EXPECT_EQ(dialog.widget->windowTitle().toStdString(), "設定 [Wordloom]");
      // No close box: the dialog ends through its buttons (and Esc).
      EXPECT_FALSE(dialog.widget->windowFlags() & Qt::WindowCloseButtonHint);
      expectStates(dialog, c.cflag, c.sflag, c.lflag);
      EXPECT_EQ(dialog.text(kIdEditorName), "vim");
      EXPECT_EQ(dialog.text(kIdFileOption), "-f");
      EXPECT_EQ(dialog.text(kIdStartOption), "-n");
      EXPECT_EQ(dialog.text(kIdLineOption), "+");
      EXPECT_EQ(dialog.text(kIdExtensionBig), "img");
      EXPECT_EQ(dialog.text(kIdExtensionLittle), "dat");
    }));
    closeMainWindow();
  }
}

// Turning the association off disables every editor control and leaves the
// option flags alone; on again, each option edit follows its own flag. A
// flag of 2 shows unchecked and becomes 1 with one click.
TEST_F(SettingsDialogTest, CheckBoxesFlipTheirFlags) {
  writeSettings("CFLAG=1\r\nSFLAG=1\r\nLFLAG=2\r\n");
  openWindow();
  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    const EditorSettings& working = settingsDialog.working;
    expectStates(dialog, 1, 1, 2);

    dialog.click(kIdUseEditor);
    EXPECT_EQ(working.CFLAG, 0);
    EXPECT_EQ(working.SFLAG, 1);
    EXPECT_EQ(working.LFLAG, 2);
    expectStates(dialog, 0, 1, 2);
    // A disabled check box takes no click.
    dialog.click(kIdUseStartOption);
    EXPECT_EQ(working.SFLAG, 1);

    dialog.click(kIdUseEditor);
    EXPECT_EQ(working.CFLAG, 1);
    expectStates(dialog, 1, 1, 2);

    dialog.click(kIdUseLineOption);
    EXPECT_EQ(working.LFLAG, 1);
    expectStates(dialog, 1, 1, 1);
    dialog.click(kIdUseStartOption);
    EXPECT_EQ(working.SFLAG, 0);
    expectStates(dialog, 1, 0, 1);
    dialog.click(kIdUseLineOption);
    EXPECT_EQ(working.LFLAG, 0);
    expectStates(dialog, 1, 0, 0);

    // The keyboard's space bar flips a check box as a click does.
    dialog.control(kIdUseStartOption)->setFocus();
    QTest::keyClick(dialog.control(kIdUseStartOption), Qt::Key_Space);
    EXPECT_EQ(working.SFLAG, 1);
    expectStates(dialog, 1, 1, 0);
    dialog.cancel();
  }));
  // Cancelled: the settings keep their flags, 2 included.
  EXPECT_EQ(settings.editor.SFLAG, 1);
  EXPECT_EQ(settings.editor.LFLAG, 2);
}

TEST_F(SettingsDialogTest, AFlagOfTwoConfirmedUntouchedStaysTwo) {
  writeSettings("CFLAG=2\r\nSFLAG=2\r\n");
  openWindow();
  EXPECT_TRUE(useSettings([](const Dialog& dialog) { dialog.confirm(); }));
  EXPECT_EQ(settings.editor.CFLAG, 2);
  EXPECT_EQ(settings.editor.SFLAG, 2);
}

// The user can type 512 bytes of an option and 16 of an extension, counted
// in code page 932: a double-byte character counts twice. What does not
// fit of a paste is dropped, and the rest of the text stays.
TEST_F(SettingsDialogTest, EditsTakeNoMoreThanTheirLimits) {
  writeSettings("EXTB=" + std::string(31, 'e') + "\r\n");
  openWindow();
  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    QLineEdit* little = dialog.edit(kIdExtensionLittle);
    little->clear();
    dialog.type(kIdExtensionLittle, QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(dialog.text(kIdExtensionLittle), "abcdefghijklmnop");

    little->clear();
    dialog.type(kIdExtensionLittle, QString::fromUtf8("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂ"));  // one byte each
    EXPECT_EQ(dialog.text(kIdExtensionLittle), "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ");

    little->clear();
    dialog.type(kIdExtensionLittle, QStringLiteral("abcdefghijklmno"));
    dialog.type(kIdExtensionLittle, QString::fromUtf8("ア"));  // two bytes: no room
    EXPECT_EQ(dialog.text(kIdExtensionLittle), "abcdefghijklmno");
    little->backspace();
    dialog.type(kIdExtensionLittle, QString::fromUtf8("アイ"));
    EXPECT_EQ(dialog.text(kIdExtensionLittle), "abcdefghijklmnア");

    // A paste into the middle keeps the text after the cursor.
    little->setText(QStringLiteral("0123456789"));
    little->setCursorPosition(5);
    QApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJ"));
    little->paste();
    EXPECT_EQ(dialog.text(kIdExtensionLittle), "01234ABCDEF56789");
    EXPECT_EQ(little->cursorPosition(), 11);
    // A paste over a selection replaces it with what fits.
    little->setSelection(0, 5);
    QApplication::clipboard()->setText(QStringLiteral("vwxyz!?"));
    little->paste();
    EXPECT_EQ(dialog.text(kIdExtensionLittle), "vwxyzABCDEF56789");

    // A longer text from the settings shows whole; it can shrink but not grow.
    QLineEdit* big = dialog.edit(kIdExtensionBig);
    EXPECT_EQ(dialog.text(kIdExtensionBig), std::string(31, 'e'));
    dialog.type(kIdExtensionBig, QStringLiteral("x"));
    EXPECT_EQ(dialog.text(kIdExtensionBig), std::string(31, 'e'));
    big->setSelection(0, 2);
    dialog.type(kIdExtensionBig, QStringLiteral("x"));  // over the limit: nothing to add
    EXPECT_EQ(dialog.text(kIdExtensionBig), std::string(29, 'e'));
    EXPECT_EQ(big->cursorPosition(), 0);
    big->end(false);
    big->backspace();
    EXPECT_EQ(dialog.text(kIdExtensionBig), std::string(28, 'e'));

    dialog.click(kIdUseEditor);
    for (int id : {kIdFileOption, kIdStartOption, kIdLineOption}) {
      if (!dialog.enabled(id)) dialog.click(id == kIdStartOption ? kIdUseStartOption
                                                                 : kIdUseLineOption);
      dialog.type(id, QString(600, QLatin1Char('o')));
      EXPECT_EQ(dialog.text(id).size(), 512u) << "control " << id;
    }
    dialog.edit(kIdFileOption)->clear();
    dialog.type(kIdFileOption, QString(300, QChar(0x30A2)));  // ア, two bytes each
    EXPECT_EQ(dialog.edit(kIdFileOption)->text().size(), 256);
    dialog.confirm();
  }));
  // Read back: an option up to 511 bytes, an extension up to 30.
  EXPECT_EQ(std::string(settings.editor.SOPT), std::string(511, 'o'));
  EXPECT_EQ(std::string(settings.editor.LOPT), std::string(511, 'o'));
  EXPECT_EQ(std::string(settings.editor.FOPT).size(), 510u);  // 255 whole characters
  EXPECT_EQ(std::string(settings.EXTB), std::string(28, 'e'));
  EXPECT_STREQ(settings.EXTL, "vwxyzABCDEF56789");
}

// What the dialog reads: the texts of disabled edits too, a character
// without a code page 932 form as "?", an extension up to 30 bytes, and a
// double-byte character that would be cut in half not at all.
TEST_F(SettingsDialogTest, ConfirmReadsEveryEdit) {
  writeSettings("CFLAG=1\r\nSFLAG=0\r\nLFLAG=0\r\nSOPT=-n\r\nEXTB=" + std::string(29, 'b') +
                "\203A\r\nEXTL=" + std::string(40, 'l') + "\r\n");  // EXTB: 29 bytes and ア
  openWindow();
  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    ASSERT_FALSE(dialog.enabled(kIdStartOption));
    ASSERT_FALSE(dialog.enabled(kIdLineOption));
    dialog.edit(kIdLineOption)->setText(QStringLiteral("--line="));
    dialog.type(kIdFileOption, QString::fromUtf8("café"));
    // The settings field holds 31 bytes of the 40.
    EXPECT_EQ(dialog.text(kIdExtensionLittle), std::string(31, 'l'));
    dialog.confirm();
  }));
  EXPECT_STREQ(settings.editor.SOPT, "-n");
  EXPECT_STREQ(settings.editor.LOPT, "--line=");
  EXPECT_STREQ(settings.editor.FOPT, "caf?");
  EXPECT_EQ(std::string(settings.EXTB), std::string(29, 'b'));
  EXPECT_EQ(std::string(settings.EXTL), std::string(30, 'l'));
}

// Nothing is checked: an empty extension is taken, and the title shows
// empty brackets.
TEST_F(SettingsDialogTest, EmptyExtensionIsTaken) {
  openWindow();
  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    dialog.edit(kIdExtensionBig)->clear();
    dialog.confirm();
  }));
  EXPECT_STREQ(settings.EXTB, "");
  EXPECT_EQ(title(), "Wordloom - Big Endian []");
}

// An extension with a folder separator in it, typed or from the settings
// file, is not taken: confirming says why over the dialog, which stays
// open with the settings as they were; the second byte 0x5C of a
// double-byte character is no separator.
TEST_F(SettingsDialogTest, AnExtensionWithAFolderIsNotTaken) {
  writeSettings("EXTL=d/../../ESC\r\n");
  openWindow();
  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    EXPECT_EQ(dialog.text(kIdExtensionLittle), "d/../../ESC");
    for (const char* big : {"bin", "d\\x"}) {
      SCOPED_TRACE(big);
      dialog.edit(kIdExtensionBig)->setText(QString::fromUtf8(big));
      std::string told;
      EXPECT_TRUE(answerModal([&] { dialog.confirm(); }, [&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(box, nullptr);
        told = box->text().toStdString();
        EXPECT_EQ(box->parentWidget(), dialog.widget);
      }));
      EXPECT_EQ(told, "拡張子に \\ / は使えません。");
      EXPECT_TRUE(dialog.widget->isVisible());
      EXPECT_STREQ(settings.EXTB, "bin");
      EXPECT_STREQ(settings.EXTL, "d/../../ESC");
    }
    dialog.edit(kIdExtensionBig)->setText(QString::fromUtf8("ソ"));
    dialog.edit(kIdExtensionLittle)->setText(QStringLiteral("le"));
    dialog.confirm();
  }));
  EXPECT_STREQ(settings.EXTB, "\203\\");  // ソ
  EXPECT_STREQ(settings.EXTL, "le");
}

// The editor's title when the dialog opens: the name after the last
// separator. A path that names no file, or whose name is over 511 bytes,
// is dropped from the settings at once, also when the dialog is cancelled.
TEST_F(SettingsDialogTest, EditorTitleWhenTheDialogOpens) {
  struct Case {
    std::string ename;
    std::string shown;  // empty: dropped
  };
  const Case cases[] = {
      {"/usr/bin/vim", "vim"},
      {"C:\\Tools\\ed.exe", "ed.exe"},
      {"C:ed.exe", "ed.exe"},
      {"editor", "editor"},
      {"/opt/\203\\", "ソ"},  // ソ: its second byte is a backslash
      {"/opt/editor/", ""},
      {"C:", ""},
      {"/opt/" + std::string(507, 'x'), std::string(507, 'x')},
      {std::string(511, 'n'), std::string(511, 'n')},
      {std::string(512, 'n'), ""},
      {std::string(255, 'n') + "." + std::string(256, 'e'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ename.substr(0, 40));
    writeSettings("CFLAG=1\r\nENAME=" + c.ename + "\r\n");
    openWindow();
    ASSERT_EQ(std::string(settings.editor.ENAME), c.ename);
    EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
      EXPECT_EQ(dialog.text(kIdEditorName), c.shown);
      dialog.cancel();
    }));
    EXPECT_EQ(std::string(settings.editor.ENAME), c.shown.empty() ? "" : c.ename);
    closeMainWindow();
  }
}

// Browsing starts in the editor's folder on its name, with programs as the
// file type. Choosing shows the new editor's name; only confirming keeps it.
TEST_F(SettingsDialogTest, BrowseForTheEditor) {
  std::string editor = folder.write("tools/ed", "");
  std::string other = folder.write("bin/other editor", "");
  writeSettings("CFLAG=1\r\nENAME=" + editor + "\r\n");
  openWindow();
  BrowseAnswer browse;
  setFileDialogAnswerer(answerBrowse, &browse);

  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    browse.chosen = other;
    dialog.click(kIdBrowseEditor);
    ASSERT_EQ(browse.calls, 1);
    EXPECT_EQ(browse.shown.directory + "/", folder.pathOf("tools/"));
    EXPECT_EQ(browse.shown.fileName, "ed");
    EXPECT_EQ(browse.shown.nameFilters,
              (std::vector<std::string>{kEditorFilters[0], kEditorFilters[1]}));
    EXPECT_EQ(browse.shown.selectedNameFilter, kEditorFilters[0]);
    // No title of its own: the toolkit's title for opening a file.
    EXPECT_EQ(browse.shown.title, QFileDialog::tr("Open").toStdString());
    EXPECT_FALSE(browse.shown.nativeDialog);
    EXPECT_EQ(dialog.text(kIdEditorName), "other editor");
    EXPECT_EQ(std::string(settingsDialog.working.ENAME), other);

    // Cancelling the open-file dialog changes nothing.
    browse.chosen.clear();
    dialog.click(kIdBrowseEditor);
    EXPECT_EQ(browse.shown.directory + "/", folder.pathOf("bin/"));
    EXPECT_EQ(browse.shown.fileName, "other editor");
    EXPECT_EQ(dialog.text(kIdEditorName), "other editor");
    dialog.cancel();
  }));
  EXPECT_EQ(std::string(settings.editor.ENAME), editor);

  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    EXPECT_EQ(dialog.text(kIdEditorName), "ed");
    browse.chosen = other;
    dialog.click(kIdBrowseEditor);
    dialog.confirm();
  }));
  EXPECT_EQ(std::string(settings.editor.ENAME), other);
}

// A chosen path that the editor's buffer can't hold (511 bytes or more) or
// that has no code page 932 form counts as a cancel. Without an editor the
// dialog starts in the current folder.
TEST_F(SettingsDialogTest, BrowseRefusesPathsTheBufferCannotHold) {
  std::string longest = folder.path() + std::string(510 - folder.path().size(), 'x');
  std::string tooLong = folder.path() + std::string(511 - folder.path().size(), 'y');
  struct Case {
    std::string chosen;
    std::string ename;  // code page 932; empty: refused
  };
  const Case cases[] = {
      {longest, longest},
      {tooLong, ""},
      {folder.pathOf("café"), ""},
      {folder.pathOf("エディタ"), folder.pathOf("\203G\203f\203B\203^")},
  };
  writeSettings("CFLAG=1\r\n");
  openWindow();
  BrowseAnswer browse;
  setFileDialogAnswerer(answerBrowse, &browse);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.substr(folder.path().size(), 20));
    EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
      browse.chosen = c.chosen;
      dialog.click(kIdBrowseEditor);
      EXPECT_EQ(browse.shown.directory, QDir::currentPath().toStdString());
      EXPECT_EQ(browse.shown.fileName, "");
      EXPECT_EQ(dialog.text(kIdEditorName),
                c.ename.empty() ? "" : c.chosen.substr(folder.path().size()));
      dialog.confirm();
    }));
    EXPECT_EQ(std::string(settings.editor.ENAME), c.ename);
    settings.editor.ENAME[0] = '\0';
  }
}

// After the dialog the main window's title shows the extensions, and the
// Edit button goes off with the association, or on with it once a script
// is chosen.
TEST_F(SettingsDialogTest, MainWindowFollowsTheSettings) {
  std::string bad = folder.write("bad.txt", "(1 +\r\n");
  struct Case {
    const char* what;
    int cflag;             // before
    bool chooseScript;
    bool convert;          // a failed conversion before the dialog
    bool clickUseEditor;   // flip CFLAG in the dialog
    bool confirm;
    bool editBefore, editAfter;
  };
  const Case cases[] = {
      {"off, confirmed", 1, true, false, true, true, true, false},
      {"off, cancelled", 1, true, false, true, false, true, true},
      {"on, with a script", 0, true, false, true, true, false, true},
      {"on, without a script", 0, false, false, true, true, false, false},
      {"still off", 0, true, false, false, true, false, false},
      // CFLAG 2: a failed conversion turns Edit off, any dialog on again.
      {"2, after an error", 2, true, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeSettings("CFLAG=" + std::to_string(c.cflag) + "\r\nTYPE=1\r\n");
    scriptChosen = 0;  // as at every start
    openWindow(c.chooseScript ? bad.c_str() : nullptr);
    if (c.convert) click(kIdConvert);
    ASSERT_EQ(enabled(kIdEdit), c.editBefore);
    EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
      if (c.clickUseEditor) dialog.click(kIdUseEditor);
      dialog.edit(kIdExtensionLittle)->setText(QStringLiteral("le"));
      if (c.confirm) {
        dialog.confirm();
      } else {
        dialog.cancel();
      }
    }));
    EXPECT_EQ(enabled(kIdEdit), c.editAfter);
    EXPECT_EQ(title(), c.confirm ? "Wordloom - Little Endian [le]"
                                 : "Wordloom - Little Endian [bin]");
    EXPECT_EQ(scriptChosen, c.chooseScript ? 1 : 0);
    closeMainWindow();
  }
}

// The dialog keys: Enter confirms (there is no default button, so Enter
// means the confirm button), also from an edit; Esc and closing cancel.
TEST_F(SettingsDialogTest, EnterConfirmsEscAndClosingCancel) {
  struct Case {
    const char* what;
    std::function<void(const Dialog&)> press;
    bool confirmed;
  };
  const Case cases[] = {
      {"Enter in an edit",
       [](const Dialog& d) { QTest::keyClick(d.control(kIdExtensionBig), Qt::Key_Return); }, true},
      {"Enter on a check box",
       [](const Dialog& d) { QTest::keyClick(d.control(kIdUseEditor), Qt::Key_Return); }, true},
      {"Esc", [](const Dialog& d) { QTest::keyClick(d.widget, Qt::Key_Escape); }, false},
      {"closing", [](const Dialog& d) { d.widget->close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openWindow();
    bool stillOpen = true;
    EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
      dialog.edit(kIdExtensionBig)->setText(QStringLiteral("new"));
      c.press(dialog);
      stillOpen = dialog.widget->isVisible();
    }));
    EXPECT_FALSE(stillOpen);
    EXPECT_STREQ(settings.EXTB, c.confirmed ? "new" : "bin");
    closeMainWindow();
  }
}

// What the user sees: every caption, and the association's check box in
// the top edge of the editor group, whose caption is blanks; the box takes
// the clicks there although the group comes later in the dialog.
TEST_F(SettingsDialogTest, CaptionsAndTheCheckBoxOverItsGroup) {
  openWindow();
  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    std::vector<std::string> captions;
    for (QWidget* widget : dialog.widget->findChildren<QWidget*>()) {
      if (qobject_cast<QLineEdit*>(widget) == nullptr && !widgetText(widget).empty()) {
        captions.push_back(widgetText(widget));
      }
      if (auto* box = qobject_cast<QGroupBox*>(widget)) captions.push_back(box->title().toStdString());
    }
    std::sort(captions.begin(), captions.end());
    std::vector<std::string> expected = {
        std::string(42, ' '), " 書き出しﾌｧｲﾙの拡張子 ", "Big Endian", "Little Endian",
        "ｴﾃﾞｨﾀｰ", "ｴﾃﾞｨﾀｰ関連付けを使用する", "ｷｬﾝｾﾙ", "ﾌｧｲﾙ指定ｵﾌﾟｼｮﾝ",
        "参照", "決定", "行指定ｵﾌﾟｼｮﾝ", "起動時ｵﾌﾟｼｮﾝ"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(captions, expected);

    auto* group = qobject_cast<QGroupBox*>(dialog.control(kIdEditorGroup));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title().toStdString(), std::string(42, ' '));
    QWidget* box = dialog.control(kIdUseEditor);
    EXPECT_TRUE(group->geometry().contains(box->geometry().center()));
    // A press goes to the widget under the mouse: the check box, not the
    // group; inside the group, off every control, to the dialog itself.
    QPoint middle = box->geometry().center();
    EXPECT_EQ(dialog.widget->childAt(middle), box);
    QPoint empty = group->geometry().bottomLeft() + QPoint(4, -4);
    EXPECT_EQ(dialog.widget->childAt(empty), nullptr);
    // The first tab stop has the focus when the dialog opens.
    EXPECT_EQ(dialog.widget->focusWidget(), box);
  }));
}

// The names that the toolkit's open-file dialog lists in its folder.
std::vector<std::string> listedNames(QFileDialog* dialog) {
  std::vector<std::string> names;
  auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
  if (view == nullptr || view->model() == nullptr) return names;
  QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    names.push_back(view->model()->index(row, 0, root).data().toString().toStdString());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& name : names) all += name + " ";
  return all;
}

// Waits, a bounded while, until the dialog lists names; its folder is read
// in the background.
void expectListed(QFileDialog* dialog, const std::vector<std::string>& names) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return listedNames(dialog) == names; }, 5000))
      << "listed: " << joined(listedNames(dialog));
}

// Chooses the next file type in the dialog's list, as the arrow key does.
void chooseNextFileType(QFileDialog* dialog) {
  auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  QTest::keyClick(types, Qt::Key_Down);
}

class RealFileDialog : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    for (const char* name : {"tools/a.exe", "tools/B.EXE", "tools/tool", "tools/notes.txt",
                             "tools/README"}) {
      folder.write(name, "");
    }
    chmod(folder.pathOf("tools/tool").c_str(), 0755);
    folder.makeFolder("tools/sub");
  }
};

// Without an answerer the toolkit's own dialog opens. With programs as the
// file type it lists the folders, the names that match *.exe in any case
// and the files the user may run; with all files, every file.
TEST_F(RealFileDialog, ProgramsAreTheFilesThatRun) {
  std::string tool = folder.pathOf("tools/tool");
  writeSettings("CFLAG=1\r\nENAME=" + folder.pathOf("tools/a.exe") + "\r\n");
  openWindow();
  EXPECT_TRUE(useSettings([&](const Dialog& dialog) {
    EXPECT_TRUE(answerModal([&] { dialog.click(kIdBrowseEditor); }, [&](QWidget* shown) {
      auto* files = qobject_cast<QFileDialog*>(shown);
      ASSERT_NE(files, nullptr);
      expectListed(files, {"B.EXE", "a.exe", "sub", "tool"});
      chooseNextFileType(files);
      expectListed(files, {"B.EXE", "README", "a.exe", "notes.txt", "sub", "tool"});
      chooseFile(files, tool);
    }));
    EXPECT_EQ(dialog.text(kIdEditorName), "tool");
    dialog.confirm();
  }));
  EXPECT_EQ(std::string(settings.editor.ENAME), tool);
}

// The script dialog's all files lists names without a dot too.
TEST_F(RealFileDialog, AllFilesHaveNoExtensionToShare) {
  openWindow((folder.pathOf("tools/notes.txt")).c_str());
  EXPECT_TRUE(answerModal([&] { click(kIdBrowse); }, [&](QWidget* shown) {
    auto* files = qobject_cast<QFileDialog*>(shown);
    ASSERT_NE(files, nullptr);
    expectListed(files, {"notes.txt", "sub"});
    chooseNextFileType(files);
    expectListed(files, {"B.EXE", "README", "a.exe", "notes.txt", "sub", "tool"});
    files->reject();
  }));
}

}  // namespace
