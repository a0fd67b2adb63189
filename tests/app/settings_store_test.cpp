// The settings store: thirteen keys in their order, their defaults, values
// cut to their fields, other lines of the file kept, and the file's place
// when the program's folder is missing or read-only.
#include "app/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "app/settings.h"
#include "core/text.h"
#include "platform/profile_file.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"

namespace {

// The bytes are written as octal escapes because the settings file is in code page 932, while this
// source is not. The length of this line is also where the first key of a freshly written file
// starts.
const std::string kSectionLine = "[\220\335\222\350]\r\n";  // [設定]

// The file a first run writes when nothing was changed, for a window at x, y.
std::string firstRunFile(const std::string& x, const std::string& y) {
  // The position comes in as text, so that a test states the exact digits and sign it expects. A
  // change to a default, to the order of the keys or to a line end has to be made here too.
  return kSectionLine + "WIN_X=" + x + "\r\nWIN_Y=" + y +
         "\r\nTYPE=0\r\nSCR=\r\nCFLAG=0\r\nSFLAG=0\r\nLFLAG=0\r\n"
         "ENAME=\r\nSOPT=\r\nLOPT=\r\nFOPT=\r\nEXTB=bin\r\nEXTL=bin\r\n";
}

// Uses EXPECT throughout, so one run reports every field that differs. A setting added to Settings
// needs its line here, or the tests that load and compare would pass without looking at it.
void expectSameSettings(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.WIN_X, b.WIN_X);
  EXPECT_EQ(a.WIN_Y, b.WIN_Y);
  EXPECT_EQ(a.TYPE, b.TYPE);
  EXPECT_STREQ(a.SCR, b.SCR);
  EXPECT_EQ(a.editor.CFLAG, b.editor.CFLAG);
  EXPECT_EQ(a.editor.SFLAG, b.editor.SFLAG);
  EXPECT_EQ(a.editor.LFLAG, b.editor.LFLAG);
  EXPECT_STREQ(a.editor.ENAME, b.editor.ENAME);
  EXPECT_STREQ(a.editor.SOPT, b.editor.SOPT);
  EXPECT_STREQ(a.editor.LOPT, b.editor.LOPT);
  EXPECT_STREQ(a.editor.FOPT, b.editor.FOPT);
  EXPECT_STREQ(a.EXTB, b.EXTB);
  EXPECT_STREQ(a.EXTL, b.EXTL);
}

Settings defaults() {
  Settings values;
  setDefaultSettings(values);
  return values;
}

// Every value off its default, so a value that is not read keeps it.
void fillWithNonsense(Settings& values) {
  values.WIN_X = values.WIN_Y = values.TYPE = 77;
  values.editor.CFLAG = values.editor.SFLAG = values.editor.LFLAG = 77;
  for (char* text : {values.SCR, values.editor.ENAME, values.editor.SOPT, values.editor.LOPT,
                     values.editor.FOPT, values.EXTB, values.EXTL}) {
    // The pointers in the list no longer carry the sizes of their arrays, so the size is given:
    // seven letters and the terminator make 8, which fits even the 31-character extensions.
    copyText(text, 8, "garbage");
  }
}

// The program lives in prog/ of a scratch folder; its user's configuration
// folders are in the scratch folder too.
class SettingsStore : public ::testing::Test {
 protected:
  // Both variables point into the scratch folder, so a save that falls back to the configuration
  // folder never reaches the real one of whoever runs the tests. The xdg folder is only named, not
  // made. The nonsense in settings makes a load prove that it sets each value.
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", folder.pathOf("xdg").c_str(), 1);
    setenv("HOME", folder.pathOf("home").c_str(), 1);
    useProgramDirectory(folder.makeFolder("prog"));
    fillWithNonsense(settings);
  }
  // programDirectory and settings are globals, so what one test leaves in them would reach the
  // next.
  void TearDown() override {
    programDirectory[0] = '\0';
    setDefaultSettings(settings);
  }
  void useProgramDirectory(const std::string& directory) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(copyText(programDirectory, directory.c_str()));
  }
  std::string iniPath() const { return folder.pathOf("prog/WLoom.ini"); }
  std::string xdgIniPath() const { return folder.pathOf("xdg/wordloom/WLoom.ini"); }

  ScratchFolder folder;
};

TEST_F(SettingsStore, WithoutAFileEveryValueHasItsDefault) {
  loadSettings();
  expectSameSettings(settings, defaults());
  // Loading alone must not create the file.
  EXPECT_FALSE(ScratchFolder::exists(iniPath()));
}

TEST_F(SettingsStore, AFirstRunWritesThirteenKeysInOrder) {
  setDefaultSettings(settings);
  saveSettings(120, -8);
  EXPECT_EQ(ScratchFolder::contentsOf(iniPath()), firstRunFile("120", "-8"));
  // saveSettings writes the position it is given but leaves the one in settings alone, which is
  // why the next test puts the position into its expected copy by hand.
  EXPECT_EQ(settings.WIN_X, kNoWindowPosition);
}

TEST_F(SettingsStore, EveryValueComesBackFromTheFile) {
  Settings& s = settings;
  s.TYPE = 2;
  // 400 characters, more than the 255 a path once could hold, with 表 whose
  // second byte is 0x5C.
  std::string script = "C:\\\225\134\\" + std::string(390, 's') + "\\a.txt";
  // 3 + 2 + 1 + 390 + 6 gives 402 bytes, within the 511 that SCR holds.
  copyText(s.SCR, script.c_str());
  s.editor.CFLAG = 2;
  s.editor.SFLAG = 1;
  s.editor.LFLAG = -1;
  // The outer quotes here and the outer blanks of SOPT belong to the values, so a reader that
  // strips either fails this test.
  copyText(s.editor.ENAME, "\"C:\\Program Files\\ed.exe\"");
  copyText(s.editor.SOPT, " -n ");
  copyText(s.editor.LOPT, "+");
  copyText(s.editor.FOPT, "/f");
  copyText(s.EXTB, "dat");
  copyText(s.EXTL, std::string(31, 'l').c_str());
  Settings saved = s;
  saved.WIN_X = -1000;
  saved.WIN_Y = 2000;
  saveSettings(-1000, 2000);

  fillWithNonsense(settings);
  loadSettings();
  expectSameSettings(settings, saved);
  std::string file = ScratchFolder::contentsOf(iniPath());
  // Walks the file line by line: each key must stand exactly at the start of its line, and the 2
  // steps over the line end.
  size_t at = kSectionLine.size();
  for (const char* key : {"WIN_X=", "WIN_Y=", "TYPE=", "SCR=", "CFLAG=", "SFLAG=", "LFLAG=",
                          "ENAME=", "SOPT=", "LOPT=", "FOPT=", "EXTB=", "EXTL="}) {
    EXPECT_EQ(file.compare(at, std::strlen(key), key), 0) << key;
    at = file.find("\r\n", at) + 2;
  }
  // Nothing may follow the thirteenth line.
  EXPECT_EQ(at, file.size());
}

TEST_F(SettingsStore, MissingKeysKeepTheirDefaults) {
  // Also covers a key in lower case, blanks around "=" and bare LF line ends.
  folder.write("prog/WLoom.ini", "[\220\335\222\350]\nwin_x = 300\nTYPE=2\ncflag=2\n");
  loadSettings();
  Settings expected = defaults();
  expected.WIN_X = 300;
  expected.TYPE = 2;
  expected.editor.CFLAG = 2;
  expectSameSettings(settings, expected);

  // A hand-edited 2 goes back unchanged.
  saveSettings(300, 5);
  fillWithNonsense(settings);
  loadSettings();
  EXPECT_EQ(settings.TYPE, 2);
  EXPECT_EQ(settings.editor.CFLAG, 2);
}

TEST_F(SettingsStore, ValuesLongerThanTheirFieldsAreCut) {
  std::string text = kSectionLine;
  for (const char* key : {"SCR", "ENAME", "SOPT", "LOPT", "FOPT", "EXTB", "EXTL"}) {
    // 700 is longer than any of the fields, and the filler is the key's first letter, so SCR is
    // filled with S and EXTB with E.
    text += std::string(key) + "=" + std::string(700, key[0]) + "\r\n";
  }
  folder.write("prog/WLoom.ini", text);
  loadSettings();
  // SCR keeps 511 characters, but the editor's texts keep 512.
  EXPECT_EQ(settings.SCR, std::string(511, 'S'));
  EXPECT_EQ(settings.editor.ENAME, std::string(512, 'E'));
  EXPECT_EQ(settings.editor.SOPT, std::string(512, 'S'));
  EXPECT_EQ(settings.editor.LOPT, std::string(512, 'L'));
  EXPECT_EQ(settings.editor.FOPT, std::string(512, 'F'));
  EXPECT_EQ(settings.EXTB, std::string(31, 'E'));
  EXPECT_EQ(settings.EXTL, std::string(31, 'E'));
}

TEST_F(SettingsStore, ASaveKeepsWhatItDoesNotOwn) {
  folder.write("prog/WLoom.ini",
               "; written by hand\n"
               "[Window]\n"
               "WIN_X=1\n"
               "\n"
               "[\220\335\222\350]\n"
               "TYPE = 1\n"
               "; the editor\n"
               "Theme=dark\n"
               "\n"
               "[\203\101]\n"  // ア, another section in code page 932
               "SCR=other.txt\n");
  setDefaultSettings(settings);
  settings.TYPE = 1;
  saveSettings(10, 20);
  // TYPE is rewritten where it stood, and only lines the save writes end in CRLF. The missing keys
  // go in after the section's last line that is not blank. WIN_X and SCR in the other sections
  // stay, since a key counts only within its own section.
  EXPECT_EQ(ScratchFolder::contentsOf(iniPath()),
            "; written by hand\n"
            "[Window]\n"
            "WIN_X=1\n"
            "\n"
            "[\220\335\222\350]\n"
            "TYPE=1\r\n"
            "; the editor\n"
            "Theme=dark\n"
            "WIN_X=10\r\nWIN_Y=20\r\nSCR=\r\nCFLAG=0\r\nSFLAG=0\r\nLFLAG=0\r\n"
            "ENAME=\r\nSOPT=\r\nLOPT=\r\nFOPT=\r\nEXTB=bin\r\nEXTL=bin\r\n"
            "\n"
            "[\203\101]\n"
            "SCR=other.txt\n");
}

// UTF-16LE with its mark, as the system's own profile functions write it:
// read at start, and written back in UTF-16LE at exit.
TEST_F(SettingsStore, AUtf16FileIsReadAndWrittenBackInUtf16) {
  auto utf16le = [](const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
  };
  folder.write("prog/WLoom.ini",
               utf16le(u"[\u8a2d\u5b9a]\r\nTYPE=1\r\nSCR=/s/\u8868.txt\r\n"));  // 表
  loadSettings();
  EXPECT_EQ(unsavedSettingsFile(), "");
  EXPECT_EQ(settings.TYPE, 1);
  EXPECT_STREQ(settings.SCR, "/s/\225\134.txt");
  copyText(settings.EXTL, "\203\101");  // ア
  saveSettings(10, 20);
  EXPECT_EQ(ScratchFolder::contentsOf(iniPath()),
            utf16le(u"[\u8a2d\u5b9a]\r\nTYPE=1\r\nSCR=/s/\u8868.txt\r\nWIN_X=10\r\nWIN_Y=20\r\n"
                    u"CFLAG=0\r\nSFLAG=0\r\nLFLAG=0\r\nENAME=\r\nSOPT=\r\nLOPT=\r\nFOPT=\r\n"
                    u"EXTB=bin\r\nEXTL=\u30a2\r\n"));
}

// A file the store can't read faithfully is named for the window to say so,
// and no save of that run touches it, even once it has been mended: what
// the run would write came from defaults, not from the file.
TEST_F(SettingsStore, AFileItCantReadFaithfullyIsNamedAndNeverWritten) {
  const std::string tooLarge = kSectionLine + "TYPE=1\r\n" +
                               std::string(kMaxProfileFileSize + 1 - kSectionLine.size() - 8, ';');
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"too large", tooLarge},
      {"odd UTF-16", "\xFF\xFE[\0"},
      {"a text of ours without a code page 932 form",
       "\xEF\xBB\xBF[\xE8\xA8\xAD\xE5\xAE\x9A]\r\nTYPE=1\r\nSCR=\xC5\x81.txt\r\n"},  // Ł
  };
  const std::string mended = kSectionLine + "TYPE=1\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("prog/WLoom.ini", c.bytes);
    loadSettings();
    EXPECT_EQ(unsavedSettingsFile(), iniPath());
    EXPECT_STREQ(settings.SCR, "");
    saveSettings(1, 2);
    EXPECT_EQ(ScratchFolder::contentsOf(iniPath()), c.bytes);
    folder.write("prog/WLoom.ini", mended);
    saveSettings(1, 2);
    EXPECT_EQ(ScratchFolder::contentsOf(iniPath()), mended);
  }
  loadSettings();
  EXPECT_EQ(unsavedSettingsFile(), "");
  EXPECT_EQ(settings.TYPE, 1);
  EXPECT_EQ(folder.list("prog"), std::vector<std::string>{"WLoom.ini"});
}

TEST_F(SettingsStore, AnUnusableFileGivesDefaultsAndIsLeftAlone) {
  // A folder in the file's place cannot be opened as a file, whatever the user's rights.
  folder.makeFolder("prog/WLoom.ini");
  loadSettings();
  expectSameSettings(settings, defaults());
  saveSettings(1, 2);
  EXPECT_TRUE(folder.list("prog/WLoom.ini").empty());
  EXPECT_FALSE(ScratchFolder::exists(xdgIniPath()));
}

TEST_F(SettingsStore, AMissingProgramFolderUsesTheConfigurationFolder) {
  useProgramDirectory(folder.pathOf("gone/"));
  loadSettings();
  expectSameSettings(settings, defaults());
  saveSettings(3, 4);
  // The save had to make the configuration folders first.
  EXPECT_EQ(ScratchFolder::contentsOf(xdgIniPath()), firstRunFile("3", "4"));
  fillWithNonsense(settings);
  loadSettings();
  EXPECT_EQ(settings.WIN_X, 3);
}

TEST_F(SettingsStore, AReadOnlyProgramFolder) {
  std::string empty = folder.makeFolder("ro-empty");
  std::string holding = folder.makeFolder("ro-holding");
  const std::string held = kSectionLine + "TYPE=1\r\n";
  folder.write("ro-holding/WLoom.ini", held);
  folder.share();
  // 0555 lets the folder be listed and entered but takes no new names; a file already in it can
  // still be written.
  ASSERT_EQ(chmod(empty.c_str(), 0555), 0);
  ASSERT_EQ(chmod(holding.c_str(), 0555), 0);
  auto checks = [&] {
    // Without a file of its own the settings go to the configuration folder.
    copyText(programDirectory, empty.c_str());
    setDefaultSettings(settings);
    saveSettings(5, 6);
    EXPECT_EQ(ScratchFolder::contentsOf(xdgIniPath()), firstRunFile("5", "6"));
    fillWithNonsense(settings);
    loadSettings();
    EXPECT_EQ(settings.WIN_X, 5);

    // The file it holds is read, and rewritten in place, since the folder
    // takes no temporary beside it.
    copyText(programDirectory, holding.c_str());
    loadSettings();
    // The configuration folder now holds a file with TYPE=0, so a 1 shows that the program
    // folder's file comes first.
    EXPECT_EQ(settings.TYPE, 1);
    saveSettings(7, 8);
    fillWithNonsense(settings);
    loadSettings();
    // Had the save gone to the configuration folder, this load would find no WIN_X in the held
    // file and give the default.
    EXPECT_EQ(settings.WIN_X, 7);
    EXPECT_EQ(settings.WIN_Y, 8);
    EXPECT_EQ(settings.TYPE, 1);
  };
  // Root ignores permission bits, so the checks would prove nothing if run as root.
  EXPECT_AS_ORDINARY_USER(checks);
}

TEST(ProgramDirectory, IsTheFolderOfTheProgramWithItsSeparator) {
  setupProgramDirectory();
  std::string binary = WL_TEST_BINARY;
  // The + 1 keeps the separator: "/b/t" gives "/b/".
  EXPECT_EQ(programDirectory, binary.substr(0, binary.rfind('/') + 1));
  // This test has no fixture to clear the global for it.
  programDirectory[0] = '\0';
}

}  // namespace
