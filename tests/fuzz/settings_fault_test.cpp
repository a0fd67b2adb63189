// Faults around the settings file: one that is binary, huge, read-only, a
// folder, a device or a loop of links. What matters is that nothing is lost
// (the file, or whatever stands in its place, byte for byte as it was, no
// temporary left beside it), that the store names what it could not read,
// for the window to say so, and that the program goes on working: the
// defaults are in memory, and the next save to a sound file keeps what it
// saved.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "app/settings_store.h"
#include "app/settings.h"
#include "core/text.h"
#include "tests/fuzz/fault_support.h"

namespace {

const char kIniName[] = "WLoom.ini";

void useProgramFolder(const std::string& folder) {
  copyText(programDirectory, (folder + "/").c_str());
}

// Values that differ from every default.
void setChangedSettings() {
  setDefaultSettings(settings);
  settings.WIN_X = 120;
  settings.TYPE = 1;
  copyText(settings.SCR, "/tmp/script.txt");
  copyText(settings.editor.ENAME, "/usr/bin/editor");
  copyText(settings.EXTL, "lbn");
}

bool hasDefaults() {
  Settings defaults;
  setDefaultSettings(defaults);
  return settings.WIN_X == defaults.WIN_X && settings.TYPE == defaults.TYPE &&
         std::strcmp(settings.SCR, defaults.SCR) == 0 &&
         std::strcmp(settings.editor.ENAME, defaults.editor.ENAME) == 0 &&
         std::strcmp(settings.EXTL, defaults.EXTL) == 0;
}

bool hasChangedSettings() {
  return settings.WIN_X == 120 && settings.TYPE == 1 && std::strcmp(settings.SCR, "/tmp/script.txt") == 0 &&
         std::strcmp(settings.editor.ENAME, "/usr/bin/editor") == 0 &&
         std::strcmp(settings.EXTL, "lbn") == 0;
}

// Starts again on a fresh folder, saves changed settings there and loads
// them back. Empty when they came back.
std::string nextSaveWorks(const std::string& folder) {
  useProgramFolder(folder);
  loadSettings();
  setChangedSettings();
  saveSettings(settings.WIN_X, settings.WIN_Y);
  setDefaultSettings(settings);
  loadSettings();
  return hasChangedSettings() ? "" : "a save to a sound file did not keep its values";
}

std::string binaryBytes() {
  std::string bytes;
  uint32_t state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes + "\r[\x90\xdd\x92\xe8\x00]\nTYPE\x00=1\r";
}

// A settings file the store may not replace: loading gives the defaults,
// saving leaves it as it was.
struct Unusable {
  const char* name;
  bool (*make)(const std::string& path);
};

void PrintTo(const Unusable& fault, std::ostream* os) { *os << fault.name; }

bool makeHuge(const std::string& path) {
  // Sparse: three gigabytes that take no room, and must never be read.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0 && ftruncate(fd, 3LL << 30) == 0 && pwrite(fd, "[x]", 3, 0) == 3;
  if (fd >= 0) ::close(fd);
  return ok;
}
bool makeFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0755) == 0 && writeFile(path + "/inside", "kept");
}
bool makeDevZero(const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; }
bool makeLinkLoop(const std::string& path) {
  return ::symlink((path + ".other").c_str(), path.c_str()) == 0 &&
         ::symlink(path.c_str(), (path + ".other").c_str()) == 0;
}

// What stands at path, to compare before and after: the kind, the size,
// and for a link its target, for a folder its names.
std::string describe(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return "missing";
  std::string out = std::to_string(st.st_mode) + "/" + std::to_string(st.st_size);
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    ssize_t n = readlink(path.c_str(), target, sizeof target);
    out += "->" + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
  }
  if (S_ISDIR(st.st_mode)) {
    for (const std::string& name : listFolder(path)) out += " " + name;
  }
  return out;
}

class UnusableSettingsFile : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableSettingsFile, GivesTheDefaultsAndIsLeftAsItWas) {
  ScratchFolder work;
  const std::string program = work.pathOf("program");
  ASSERT_EQ(::mkdir(program.c_str(), 0755), 0);
  const std::string ini = program + "/" + kIniName;
  ASSERT_TRUE(GetParam().make(ini));
  std::string before = describe(ini);
  std::set<std::string> namesBefore = listFolder(program);

  useProgramFolder(program);
  setChangedSettings();
  loadSettings();
  EXPECT_TRUE(hasDefaults());
  EXPECT_EQ(unsavedSettingsFile(), ini);  // which the window names at start
  setChangedSettings();
  saveSettings(settings.WIN_X, settings.WIN_Y);

  EXPECT_EQ(describe(ini), before);
  EXPECT_EQ(listFolder(program), namesBefore);
  const std::string fresh = work.pathOf("fresh");
  ASSERT_EQ(::mkdir(fresh.c_str(), 0755), 0);
  EXPECT_EQ(nextSaveWorks(fresh), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, UnusableSettingsFile,
                         ::testing::Values(Unusable{"Huge", makeHuge},
                                           Unusable{"Folder", makeFolder},
                                           Unusable{"DevZero", makeDevZero},
                                           Unusable{"LinkLoop", makeLinkLoop}),
                         [](const ::testing::TestParamInfo<Unusable>& info) {
                           return std::string(info.param.name);
                         });

// A binary file is still a settings file: its bytes are kept, the store's
// keys are added, and reading gives back what was saved.
TEST(SettingsFile, BinaryKeepsItsBytesAndTakesTheKeys) {
  ScratchFolder work;
  const std::string ini = work.pathOf(kIniName);
  const std::string bytes = binaryBytes();
  ASSERT_TRUE(writeFile(ini, bytes));
  useProgramFolder(folderPath(work));
  loadSettings();
  setChangedSettings();
  saveSettings(settings.WIN_X, settings.WIN_Y);
  std::string saved = readFile(ini);
  EXPECT_EQ(saved.compare(0, bytes.size(), bytes), 0) << "the binary bytes were not kept";
  EXPECT_EQ(listFolder(work.path()), (std::set<std::string>{kIniName}));
  setDefaultSettings(settings);
  loadSettings();
  EXPECT_TRUE(hasChangedSettings());
}

// Permissions bind only for a user who is not root: the test drops root.
TEST(SettingsFile, ReadOnlyIsReadButNotReplaced) {
  ScratchFolder work;
  const std::string program = work.pathOf("program");
  ASSERT_EQ(::mkdir(program.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(program.c_str(), 0777), 0);
  const std::string ini = program + "/" + kIniName;
  const std::string bytes = "[\x90\xdd\x92\xe8]\r\nTYPE=1\r\nEXTL=ro\r\n";
  ASSERT_TRUE(writeFile(ini, bytes));
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  const std::string fresh = work.pathOf("fresh");
  ASSERT_EQ(::mkdir(fresh.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(fresh.c_str(), 0777), 0);

  std::string report = runInChild([&]() -> std::string {
    if (!dropRootPrivileges()) return "SKIP: cannot drop root privileges, so permissions do not bind";
    useProgramFolder(program);
    setDefaultSettings(settings);
    loadSettings();
    if (settings.TYPE != 1 || std::strcmp(settings.EXTL, "ro") != 0) return "the file was not read";
    setChangedSettings();
    saveSettings(settings.WIN_X, settings.WIN_Y);
    if (readFile(ini) != bytes) return "the read-only file changed";
    if (listFolder(program) != std::set<std::string>{kIniName}) return "a temporary was left";
    return nextSaveWorks(fresh);
  });
  if (report.compare(0, 6, "SKIP: ") == 0) GTEST_SKIP() << report.substr(6);
  EXPECT_EQ(report, "");
}

}  // namespace
