// The editor association through a whole use, as a user sets it up: from
// a first start without one, the settings dialog turns it on, picks the
// editor (a program that records its arguments) and its options and an
// extension; a faulty script then opens in the editor on its error's line.
// Turned off again (cancelled first, then confirmed), the Edit button goes
// off, and the settings file keeps it all at exit.
#include <QLineEdit>
#include <QTest>

#include "app/main_window.h"
#include "app/resources.h"
#include "app/settings.h"
#include "core/session.h"
#include "platform/qt/ui_test_seam.h"
#include "tests/platform/recorder.h"
#include "tests/window/window_test_support.h"

namespace {

QWidget* in(QWidget* dialog, int id) { return dialog->findChild<QWidget*>(QString::number(id)); }
void press(QWidget* dialog, int id) { QTest::mouseClick(in(dialog, id), Qt::LeftButton); }
void typeInto(QWidget* dialog, int id, const char* text) {
  QTest::keyClicks(in(dialog, id), QString::fromUtf8(text));
}

bool chooseRecorder(void*, const ShownFileDialog&, std::string& chosenPath) {
  chosenPath = WL_RECORD_ARGS;
  return true;
}

class EditorAssociation : public WindowTest {
 protected:
  bool useSettings(const std::function<void(QWidget*)>& use) {
    return answerModal([&] { menuItem(kIdSettings)->trigger(); }, use);
  }
};

TEST_F(EditorAssociation, SetUpInTheDialogAndUsedOnAnError) {
  std::string bad = folder.write("bad.txt", "1, 2\r\n(3 +\r\n");  // line 2 is cut short
  std::string record = folder.pathOf("editor-record");
  setenv("WL_RECORD_FILE", record.c_str(), 1);
  openWindow(bad.c_str());
  EXPECT_FALSE(enabled(kIdEdit));

  setFileDialogAnswerer(chooseRecorder, nullptr);
  EXPECT_TRUE(useSettings([&](QWidget* dialog) {
    EXPECT_FALSE(in(dialog, kIdBrowseEditor)->isEnabled());
    press(dialog, kIdUseEditor);
    press(dialog, kIdBrowseEditor);
    EXPECT_EQ(widgetText(in(dialog, kIdEditorName)), "wl_record_args");
    press(dialog, kIdUseStartOption);
    typeInto(dialog, kIdStartOption, "--wait");
    press(dialog, kIdUseLineOption);
    typeInto(dialog, kIdLineOption, "+");
    qobject_cast<QLineEdit*>(in(dialog, kIdExtensionBig))->setText(QStringLiteral("img"));
    press(dialog, kCommandOk);
  }));
  EXPECT_EQ(title(), "Wordloom - Big Endian [img]");
  EXPECT_TRUE(enabled(kIdEdit));

  click(kIdConvert);
  EXPECT_EQ(textOf(kIdMessageBox), bad + " (2):不正な数式です");
  click(kIdEdit);
  Record editor = waitForRecord(record);
  ASSERT_TRUE(editor.found);
  EXPECT_EQ(editor.argv, (std::vector<std::string>{WL_RECORD_ARGS, "--wait", "+2", bad}));

  // Off, then cancelled: nothing changes. Off and confirmed: Edit goes off.
  for (int closing : {kCommandCancel, kCommandOk}) {
    EXPECT_TRUE(useSettings([&](QWidget* dialog) {
      press(dialog, kIdUseEditor);
      EXPECT_FALSE(in(dialog, kIdLineOption)->isEnabled());
      press(dialog, closing);
    }));
    EXPECT_EQ(enabled(kIdEdit), closing == kCommandCancel);
  }

  EXPECT_EQ(exitThroughMenu(), 0);
  std::string saved = settingsFile();
  EXPECT_EQ(keyOf(saved, "CFLAG"), "0");
  EXPECT_EQ(keyOf(saved, "SFLAG"), "1");
  EXPECT_EQ(keyOf(saved, "LFLAG"), "1");
  EXPECT_EQ(keyOf(saved, "ENAME"), WL_RECORD_ARGS);
  EXPECT_EQ(keyOf(saved, "SOPT"), "--wait");
  EXPECT_EQ(keyOf(saved, "LOPT"), "+");
  EXPECT_EQ(keyOf(saved, "FOPT"), "");
  EXPECT_EQ(keyOf(saved, "EXTB"), "img");
}

// A script named without a folder, including a file whose name begins with
// "+": the editor gets that file by its absolute path, never as an option
// (vim would run "+:!sh<x" as a command).
TEST_F(EditorAssociation, AnIncludeNamedLikeAnOptionOpensAsAFile) {
  folder.write("main.txt", "1\r\n#include \"+:!sh<x\"\r\n");
  std::string included = folder.write("+:!sh<x", "(\r\n");
  folder.write("x", "touch ran\n");
  std::string record = folder.pathOf("editor-record");
  setenv("WL_RECORD_FILE", record.c_str(), 1);
  writeSettings(std::string("CFLAG=1\r\nLFLAG=1\r\nLOPT=+\r\nENAME=") + WL_RECORD_ARGS + "\r\n");
  WorkingFolder in(folder.path());
  openWindow("main.txt");
  click(kIdConvert);
  ASSERT_EQ(std::string(lastErrorFile), included);
  click(kIdEdit);
  Record editor = waitForRecord(record);
  unsetenv("WL_RECORD_FILE");
  ASSERT_TRUE(editor.found);
  EXPECT_EQ(editor.argv, (std::vector<std::string>{WL_RECORD_ARGS,
                                                   "+" + std::to_string(lastErrorLine), included}));
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("ran")));
}

}  // namespace
