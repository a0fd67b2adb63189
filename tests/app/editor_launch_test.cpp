// The editor launch: the command line built exactly as its formats say,
// every blank written, and a real start of record_args as the editor, with a
// file name that a shell would take for commands.
#include "app/editor_launch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/session.h"
#include "app/settings.h"
#include "core/text.h"
#include "platform/codepage.h"
#include "tests/platform/recorder.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Editor {
  const char* ename;
  int32_t sflag;
  const char* sopt;
  int32_t lflag;
  const char* lopt;
  const char* fopt;
};

void useEditor(const Editor& e) {
  EditorSettings& editor = settings.editor;
  copyText(editor.ENAME, e.ename);
  editor.SFLAG = e.sflag;
  copyText(editor.SOPT, e.sopt);
  editor.LFLAG = e.lflag;
  copyText(editor.LOPT, e.lopt);
  copyText(editor.FOPT, e.fopt);
}

std::string commandLineFor(const Editor& e, const char* file, int32_t line) {
  useEditor(e);
  copyText(lastErrorFile, file);
  lastErrorLine = line;
  char commandLine[kEditorCommandLineSize];
  buildEditorCommandLine(commandLine);
  return commandLine;
}

class EditorLaunch : public ::testing::Test {
 protected:
  void TearDown() override {
    setDefaultSettings(settings);
    lastErrorFile[0] = '\0';
    lastErrorLine = 0;
  }
};

TEST_F(EditorLaunch, BuildsTheWorkedExamples) {
  struct {
    Editor editor;
    int32_t line;
    const char* commandLine;
  } cases[] = {
      {{"ed.exe", 0, "", 0, "", ""}, 12, "ed.exe   C:/s/a.txt"},
      {{"ed.exe", 1, "-n", 1, "-l", ""}, 12, "ed.exe -n -l12 C:/s/a.txt"},
      {{"ed.exe", 1, "-n", 1, "-l", ""}, 0, "ed.exe -n C:/s/a.txt"},
      {{"ed.exe", 0, "", 1, "+l", ""}, 7, "ed.exe  +l7 C:/s/a.txt"},
      {{"ed.exe", 0, "", 1, "+l", "/f"}, 7, "ed.exe  +l7 /fC:/s/a.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandLineFor(c.editor, "C:\\s\\a.txt", c.line), c.commandLine);
  }
}

TEST_F(EditorLaunch, WritesEveryBlankAndOnlyFlagsOfOne) {
  struct {
    Editor editor;
    int32_t line;
    const char* commandLine;
  } cases[] = {
      // No line: the shorter format, whatever LFLAG says.
      {{"ed", 0, "-n", 1, "-l", ""}, 0, "ed  a.txt"},
      // A line without the line option keeps both of its blanks.
      {{"ed", 1, "-n", 0, "-l", ""}, 3, "ed -n  a.txt"},
      // Hand-edited flags of 2 and -1 are off.
      {{"ed", 2, "-n", 2, "-l", ""}, 3, "ed   a.txt"},
      {{"ed", -1, "-n", -1, "-l", ""}, 3, "ed   a.txt"},
      // A negative line number is written as it is.
      {{"ed", 0, "", 1, "-l", ""}, -4, "ed  -l-4 a.txt"},
      // No editor: the line starts with a blank.
      {{"", 1, "-n", 0, "", ""}, 0, " -n a.txt"},
      // The options keep their backslashes.
      {{"C:\\ed.exe", 1, "-x\\y", 1, "\\l", "\\f"}, 2, "C:\\ed.exe -x\\y \\l2 \\fa.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandLineFor(c.editor, "a.txt", c.line), c.commandLine);
  }
}

TEST_F(EditorLaunch, WritesTheFileAsTheSystemNamesIt) {
  // 表 (0x95 0x5C) keeps its second byte; only real separators change.
  EXPECT_EQ(commandLineFor({"ed", 0, "", 0, "", ""}, "d:\\\225\134\\b\\c.txt", 0),
            "ed  d:/\225\134/b/c.txt");
}

// A file's name that begins like an option gets "./" in front, however the
// options around it are set.
TEST_F(EditorLaunch, NeverHandsTheFileOverAsAnOption) {
  const Editor vim{"vim", 0, "", 1, "+", ""};
  struct {
    Editor editor;
    const char* file;
    int32_t line;
    const char* commandLine;
  } cases[] = {
      {vim, "+:!sh<x", 2, "vim  +2 ./+:!sh<x"},
      {vim, "-c", 0, "vim  ./-c"},
      {vim, "-", 0, "vim  ./-"},
      {{"ed", 1, "-n", 0, "", "--file="}, "+x", 3, "ed -n  --file=./+x"},
      {vim, "a-b+c", 2, "vim  +2 a-b+c"},
      {vim, "sub\\-x", 2, "vim  +2 sub/-x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandLineFor(c.editor, c.file, c.line), c.commandLine) << c.file;
  }
}

TEST_F(EditorLaunch, CutsTheLineAt1023Characters) {
  std::string longText(512, 'o');
  std::string line =
      commandLineFor({longText.c_str(), 1, longText.c_str(), 1, "-l", ""}, "file.txt", 5);
  EXPECT_EQ(line, longText + " " + longText.substr(0, 510));

  // A double-byte character whose second byte would be cut goes whole.
  std::string opt508(508, 'n');
  std::string opt507(507, 'n');
  std::string head508 = longText + " " + opt508 + " ";  // 1022 characters
  std::string head507 = longText + " " + opt507 + " ";
  struct {
    const std::string& sopt;
    const char* file;
    std::string commandLine;
  } cases[] = {
      {opt508, "\225\134", head508},
      {opt507, "x\225\134", head507 + "x"},
      {opt507, "\225\134", head507 + "\225\134"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandLineFor({longText.c_str(), 1, c.sopt.c_str(), 0, "", ""}, c.file, 0),
              c.commandLine);
  }
}

// record_args stands in for the editor. The file's name holds blanks, quotes
// and what a shell would run; it reaches the editor as one word, run into
// the file option, and runs nothing.
TEST_F(EditorLaunch, StartsTheEditorWithTheWordsOfTheLine) {
  ScratchFolder folder;
  std::string recordFile = folder.pathOf("record");
  setenv("WL_RECORD_FILE", recordFile.c_str(), 1);
  std::string mark = folder.pathOf("ran");
  std::string recorder = WL_RECORD_ARGS;
  useEditor({recorder.c_str(), 1, "-n", 1, "+", "--file="});
  std::string file =
      folder.path() + "dir\\we;ird $(touch " + mark + ") |x \"q\";touch " + mark + ".txt";
  copyText(lastErrorFile, file.c_str());
  lastErrorLine = 12;
  launchEditor();
  Record record = waitForRecord(recordFile);
  unsetenv("WL_RECORD_FILE");
  ASSERT_TRUE(record.found);
  EXPECT_EQ(record.session, "session-leader");
  EXPECT_EQ(record.argv,
            (std::vector<std::string>{recorder, "-n", "+12",
                                      "--file=" + folder.path() + "dir/we;ird $(touch " + mark +
                                          ") |x \"q\";touch " + mark + ".txt"}));
  EXPECT_FALSE(ScratchFolder::exists(mark));
  EXPECT_TRUE(hasNoChildren());
}

// A file option that ends in a blank gives the file a word of its own; the
// options before it are still cut at their blanks.
TEST_F(EditorLaunch, KeepsAFileNameWithBlanksWhole) {
  ScratchFolder folder;
  std::string recordFile = folder.pathOf("record");
  setenv("WL_RECORD_FILE", recordFile.c_str(), 1);
  std::string recorder = WL_RECORD_ARGS;
  useEditor({recorder.c_str(), 1, "-a -b", 0, "", "-- "});
  std::string file = folder.path() + "My Scripts\\a +:!cmd.txt";
  copyText(lastErrorFile, file.c_str());
  lastErrorLine = 0;
  launchEditor();
  Record record = waitForRecord(recordFile);
  unsetenv("WL_RECORD_FILE");
  ASSERT_TRUE(record.found);
  EXPECT_EQ(record.argv, (std::vector<std::string>{recorder, "-a", "-b", "--",
                                                   folder.path() + "My Scripts/a +:!cmd.txt"}));
  EXPECT_TRUE(hasNoChildren());
}

// An editor in a folder with a blank in its name is started by its whole
// path, with the options cut at their blanks after it.
TEST_F(EditorLaunch, StartsAnEditorWhosePathHoldsBlanks) {
  ScratchFolder folder;
  std::string recordFile = folder.pathOf("record");
  setenv("WL_RECORD_FILE", recordFile.c_str(), 1);
  std::string editor = folder.makeFolder("opt/My Editor") + "rec";
  std::filesystem::copy_file(WL_RECORD_ARGS, editor);
  useEditor({editor.c_str(), 1, "-a -b", 1, "+", ""});
  std::string file = folder.pathOf("a.txt");
  copyText(lastErrorFile, file.c_str());
  lastErrorLine = 3;
  EditorLaunchResult launch = launchEditor();
  EXPECT_EQ(launch.result, StartResult::Started);
  EXPECT_EQ(std::string(launch.program), editor);
  Record record = waitForRecord(recordFile);
  unsetenv("WL_RECORD_FILE");
  ASSERT_TRUE(record.found);
  EXPECT_EQ(record.argv, (std::vector<std::string>{editor, "-a", "-b", "+3", file}));
  EXPECT_TRUE(hasNoChildren());
}

// A launch that starts nothing comes back with the program that its line
// named (a path with a blank that names no file splits there, one that
// names a file is whole) and why, and its notice says so; a launch that
// starts has no notice.
TEST_F(EditorLaunch, SaysWhyTheEditorDidNotStart) {
  ScratchFolder folder;
  std::string recordFile = folder.pathOf("record");
  setenv("WL_RECORD_FILE", recordFile.c_str(), 1);
  std::string plain = folder.write("plain-editor", "text\n");
  std::string plainWithBlank = folder.write("My Editor/plain ed", "text\n");
  std::string recorder = WL_RECORD_ARGS;
  auto cannot = [](const std::string& program, const char* why) {
    return "ｴﾃﾞｨﾀｰを起動できません。\n" + program + "\n(" + why + ")";
  };
  struct {
    std::string ename;
    StartResult result;
    std::string program;
    std::string notice;  // UTF-8; empty: none
  } cases[] = {
      {"", StartResult::NoProgram, "", "ｴﾃﾞｨﾀｰが設定されていません。"},
      {folder.pathOf("missing"), StartResult::NotFound, folder.pathOf("missing"),
       cannot(folder.pathOf("missing"), "ﾌｧｲﾙが見つかりません")},
      {folder.pathOf("My Editor/ed"), StartResult::NotFound, folder.pathOf("My"),
       cannot(folder.pathOf("My"), "ﾌｧｲﾙが見つかりません")},
      {plain, StartResult::NotExecutable, plain, cannot(plain, "実行できないﾌｧｲﾙです")},
      {plainWithBlank, StartResult::NotExecutable, plainWithBlank,
       cannot(plainWithBlank, "実行できないﾌｧｲﾙです")},
      {recorder, StartResult::Started, recorder, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ename);
    useEditor({c.ename.c_str(), 0, "", 0, "", ""});
    copyText(lastErrorFile, folder.pathOf("a.txt").c_str());
    lastErrorLine = 3;
    EditorLaunchResult launch = launchEditor();
    EXPECT_EQ(launch.result, c.result);
    EXPECT_EQ(std::string(launch.program), c.program);
    char notice[kEditorCommandLineSize + 128];
    EXPECT_EQ(editorLaunchNotice(launch, notice, sizeof notice), !c.notice.empty());
    std::string readable;
    ASSERT_TRUE(cp932ToUtf8(notice, readable));
    EXPECT_EQ(readable, c.notice);
  }
  EXPECT_TRUE(waitForRecord(recordFile).found);
  unsetenv("WL_RECORD_FILE");
  EXPECT_TRUE(hasNoChildren());
}

}  // namespace
