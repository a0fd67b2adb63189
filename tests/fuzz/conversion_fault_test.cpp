// Faults around a conversion: a full disk, a file-size limit, missing
// permissions, and scripts, includes and outputs that are not regular
// files. Each case checks that the message says what went wrong, that
// nothing is lost (the script and an earlier output byte for byte as they
// were, no temporary file left), and that the next conversion succeeds.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/error_codes.h"
#include "tests/fuzz/fault_support.h"

namespace {

// Pads the image to its whole capacity: 0x20000 bytes.
const char kBigScript[] = "#offset 0x10000\n";
const char kEarlierOutput[] = "the output of an earlier conversion\n";

// Checks, inside a child, that folder holds exactly the script and the
// earlier output, both as they were. Empty when so.
std::string nothingLost(const std::string& folder, const std::string& script,
                        const std::string& scriptBytes, const std::string& output) {
  std::set<std::string> expected = {script, output};
  if (listFolder(folder) != expected) {
    std::string found;
    for (const std::string& name : listFolder(folder)) found += " " + name;
    return "the folder holds:" + found;
  }
  if (readFile(folder + "/" + script) != scriptBytes) return "the script changed";
  if (readFile(folder + "/" + output) != kEarlierOutput) return "the earlier output changed";
  return "";
}

// A second conversion in the same process, in a folder that works.
std::string secondConversionWorks(const std::string& folder) {
  std::string script = folder + "/again.txt";
  if (!writeFile(script, "1, 2\n")) return "cannot write again.txt";
  InProcessResult again = convertHere(script);
  if (again.result != 1) return "the second conversion failed: " + again.message;
  if (readFile(folder + "/again.bin") != std::string("\0\1\0\2", 4)) {
    return "the second conversion wrote the wrong bytes";
  }
  return "";
}

// In a child: a small tmpfs of 64 KiB on the folder disk, in a mount
// namespace of the child's own, so that it goes when the child ends,
// whatever happens to it. False where the child may not mount one.
bool mountSmallDisk(const std::string& disk) {
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
}

const char kCannotMount[] = "SKIP: this test may not mount a small tmpfs (needs CAP_SYS_ADMIN)";

void expectChildReport(const std::string& report) {
  if (report.compare(0, 6, "SKIP: ") == 0) GTEST_SKIP() << report.substr(6);
  EXPECT_EQ(report, "");
}

TEST(DiskFull, KeepsTheEarlierOutputAndTheNextConversionWorks) {
  ScratchFolder work;
  const std::string disk = work.pathOf("disk");
  ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
  std::string report = runInChild([&]() -> std::string {
    if (!mountSmallDisk(disk)) return kCannotMount;
    if (!writeFile(disk + "/big.txt", kBigScript) || !writeFile(disk + "/big.bin", kEarlierOutput)) {
      return "cannot prepare the small disk";
    }
    InProcessResult full = convertHere(disk + "/big.txt");
    if (full.result != 0) return "the conversion succeeded on a full disk";
    if (full.message != cannotCreateMessage(disk + "/big.bin")) return "message: " + full.message;
    std::string lost = nothingLost(disk, "big.txt", kBigScript, "big.bin");
    if (!lost.empty()) return lost;

    ChildResult cli = runWordloomc({disk + "/big.txt"});
    if (cli.exitCode != 1 || cli.errors != cannotCreateMessage(disk + "/big.bin") + "\n") {
      return "wordloomc: exit " + std::to_string(cli.exitCode) + ", " + cli.errors;
    }
    ChildResult english = runWordloomc({disk + "/big.txt"}, nullptr, true);
    if (english.errors != "the image '" + disk + "/big.bin' could not be written: no space is "
                          "left on its disk\n") {
      return "wordloomc in English: " + english.errors;
    }
    lost = nothingLost(disk, "big.txt", kBigScript, "big.bin");
    if (!lost.empty()) return "after wordloomc, " + lost;
    return secondConversionWorks(disk);
  });
  expectChildReport(report);
}

// A file system mounted read-only: nothing is written, and the message
// says why, whether the image is there already or not.
TEST(ReadOnlyFileSystem, NothingIsWrittenAndTheCauseIsNamed) {
  ScratchFolder work;
  const std::string disk = work.pathOf("disk");
  ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
  std::string report = runInChild([&]() -> std::string {
    if (!mountSmallDisk(disk)) return kCannotMount;
    if (!writeFile(disk + "/s.txt", "1\n") || !writeFile(disk + "/s.bin", kEarlierOutput) ||
        mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      return "cannot prepare the read-only disk";
    }
    for (const char* output : {"s.bin", "new.bin"}) {
      ChildResult cli = runWordloomc({"-o", disk + "/" + output, disk + "/s.txt"}, nullptr, true);
      if (cli.exitCode != 1 || cli.errors != "the image '" + disk + "/" + output +
                                                 "' could not be written: its file system is "
                                                 "read-only\n") {
        return "wordloomc: exit " + std::to_string(cli.exitCode) + ", " + cli.errors;
      }
    }
    return nothingLost(disk, "s.txt", "1\n", "s.bin");
  });
  expectChildReport(report);
}

TEST(FileSizeLimit, TheWriteFailsInsteadOfKillingWordloomc) {
  ScratchFolder work;
  ASSERT_TRUE(writeFile(work.pathOf("big.txt"), kBigScript));
  ASSERT_TRUE(writeFile(work.pathOf("big.bin"), kEarlierOutput));
  rlimit limit{64 * 1024, 64 * 1024};
  ChildResult limited = runWordloomc({work.pathOf("big.txt")}, &limit);
  EXPECT_EQ(limited.signal, 0) << "wordloomc was killed by a signal";
  EXPECT_EQ(limited.exitCode, 1);
  EXPECT_EQ(limited.errors, cannotCreateMessage(work.pathOf("big.bin")) + "\n");
  EXPECT_EQ(runWordloomc({work.pathOf("big.txt")}, &limit, true).errors,
            "the image '" + work.pathOf("big.bin") +
                "' could not be written: the file would be larger than this program may write\n");
  EXPECT_EQ(nothingLost(folderPath(work), "big.txt", kBigScript, "big.bin"), "");

  ChildResult unlimited = runWordloomc({work.pathOf("big.txt")});
  EXPECT_EQ(unlimited.exitCode, 0) << unlimited.errors;
  EXPECT_EQ(readFile(work.pathOf("big.bin")), std::string(0x20000, '\0'));
}

TEST(Permissions, AnOutputFolderWithoutWritePermission) {
  ScratchFolder work;
  const std::string locked = work.pathOf("locked");
  const std::string open = work.pathOf("open");
  ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  ASSERT_TRUE(writeFile(locked + "/s.txt", "1\n"));
  ASSERT_TRUE(writeFile(locked + "/s.bin", kEarlierOutput));
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  // A copy of wordloomc the unprivileged user can run wherever the build
  // lies (a checkout in a private folder, as mktemp -d makes one).
  const std::string program = open + "/wordloomc";
  ASSERT_TRUE(writeFile(program, readFile(WORDLOOMC_PATH)));
  ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
  std::string report = runInChild([&]() -> std::string {
    if (!dropRootPrivileges()) return "SKIP: cannot drop root privileges, so permissions do not bind";
    InProcessResult denied = convertHere(locked + "/s.txt");
    if (denied.result != 0) return "the conversion wrote into a folder without write permission";
    if (denied.message != cannotCreateMessage(locked + "/s.bin")) return "message: " + denied.message;
    ChildResult english = runWordloomc({locked + "/s.txt"}, nullptr, true, program.c_str());
    if (english.errors != "the image '" + locked + "/s.bin' could not be written: permission "
                          "denied: you may not write the file or its folder, or the file is "
                          "read-only\n") {
      return "wordloomc in English: " + english.errors;
    }
    std::string lost = nothingLost(locked, "s.txt", "1\n", "s.bin");
    if (!lost.empty()) return lost;
    return secondConversionWorks(open);
  });
  expectChildReport(report);
}

TEST(Permissions, AScriptWithoutReadPermission) {
  ScratchFolder work;
  const std::string open = work.pathOf("open");
  ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  ASSERT_TRUE(writeFile(work.pathOf("secret.txt"), "1\n"));
  ASSERT_TRUE(writeFile(work.pathOf("secret.bin"), kEarlierOutput));
  ASSERT_EQ(::chmod(work.pathOf("secret.txt").c_str(), 0), 0);
  std::string report = runInChild([&]() -> std::string {
    if (!dropRootPrivileges()) return "SKIP: cannot drop root privileges, so permissions do not bind";
    InProcessResult denied = convertHere(work.pathOf("secret.txt"));
    if (denied.result != 0) return "an unreadable script converted";
    if (denied.message != cannotReadMessage(work.pathOf("secret.txt"))) {
      return "message: " + denied.message;
    }
    if (readFile(work.pathOf("secret.bin")) != kEarlierOutput) return "the earlier output changed";
    return secondConversionWorks(open);
  });
  expectChildReport(report);
  ::chmod(work.pathOf("secret.txt").c_str(), 0644);
  EXPECT_EQ(readFile(work.pathOf("secret.txt")), "1\n");
  EXPECT_EQ(listFolder(work.path()), (std::set<std::string>{"open", "secret.bin", "secret.txt"}));
}

// The system runs out of file descriptors or of memory while an include is
// being opened: that is a read failure, shown at the #include with the read
// message and the include's name, not a missing file.
class OutOfResources : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeFile(main, kMain));
    ASSERT_TRUE(writeFile(work.pathOf("main.bin"), kEarlierOutput));
    ASSERT_TRUE(writeFile(work.pathOf("inc.txt"), "2\n"));
    ASSERT_TRUE(writeFile(work.pathOf("warm.txt"), "1\n"));
  }
  // In a child, after limit has been imposed: the conversion of main.txt
  // fails with the read message for inc.txt and keeps the earlier output.
  std::string convertShortOf(const std::function<std::string()>& limit) {
    return runInChild([&]() -> std::string {
      // One conversion first, so that whatever a conversion needs beside
      // its files (the sanitizers' first checks among it) is in place
      // before the limit binds.
      if (convertHere(work.pathOf("warm.txt")).result != 1) return "the first conversion failed";
      std::string limited = limit();
      if (!limited.empty()) return limited;
      InProcessResult run = convertHere(main);
      if (run.result != 0) return "converted short of the include's resources";
      if (run.message != main + " (2):" + cannotReadMessage("inc.txt")) {
        return "message: " + run.message;
      }
      if (readFile(work.pathOf("main.bin")) != kEarlierOutput) return "the earlier output changed";
      return "";
    });
  }

  static constexpr const char* kMain = "1\n#include \"inc.txt\"\n";
  ScratchFolder work;
  const std::string main = work.pathOf("main.txt");
};

TEST_F(OutOfResources, NoFileDescriptorForAnInclude) {
  expectChildReport(convertShortOf([]() -> std::string {
    // The main script takes the lowest free descriptor, the last allowed.
    int lowest = ::dup(0);
    ::close(lowest);
    rlimit few{static_cast<rlim_t>(lowest) + 1, static_cast<rlim_t>(lowest) + 1};
    return setrlimit(RLIMIT_NOFILE, &few) == 0 ? "" : "cannot lower the descriptor limit";
  }));
}

TEST_F(OutOfResources, NoMemoryForAnInclude) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than a limit leaves";
#endif
  // 48 MiB, more than the address space left to the child.
  ASSERT_EQ(::truncate(work.pathOf("inc.txt").c_str(), 48 << 20), 0);
  expectChildReport(convertShortOf([]() -> std::string {
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return "SKIP: no /proc/self/statm";
    bool read = std::fscanf(statm, "%ld", &pages) == 1;
    std::fclose(statm);
    if (!read) return "SKIP: no size in /proc/self/statm";
    rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (16 << 20);
    rlimit little{room, room};
    return setrlimit(RLIMIT_AS, &little) == 0 ? "" : "cannot lower the address space limit";
  }));
}

// A main script or an include that is not a regular file: refused at once,
// without hanging on a device or a pipe and without reading it whole.
enum class Place { kScript, kInclude };

struct OddFile {
  const char* name;
  Place place;
  // Makes the odd file at path.
  bool (*make)(const std::string& path);
};

bool makeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }
bool makeLinkLoop(const std::string& path) {
  return ::symlink((path + ".other").c_str(), path.c_str()) == 0 &&
         ::symlink(path.c_str(), (path + ".other").c_str()) == 0;
}
bool makeDevZero(const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; }
bool makeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

void PrintTo(const OddFile& odd, std::ostream* os) { *os << odd.name; }

class OddFileTest : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddFileTest, IsRefusedWithAMessageAndNothingLost) {
  const OddFile& odd = GetParam();
  ScratchFolder work;
  const std::string main = work.pathOf("main.txt");
  const std::string mainBytes = "1\n#include \"odd.txt\"\n2\n";
  ASSERT_TRUE(writeFile(work.pathOf("main.bin"), kEarlierOutput));
  InProcessResult refused;
  if (odd.place == Place::kScript) {
    ASSERT_TRUE(odd.make(main));
    refused = convertHere(main);
    EXPECT_EQ(refused.message, cannotReadMessage(main));
  } else {
    ASSERT_TRUE(writeFile(main, mainBytes));
    ASSERT_TRUE(odd.make(work.pathOf("odd.txt")));
    refused = convertHere(main);
    EXPECT_EQ(refused.message, compileErrorMessage(main, 2, ERR_FILE_NOT_FOUND));
    EXPECT_EQ(readFile(main), mainBytes);
  }
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(readFile(work.pathOf("main.bin")), kEarlierOutput);
  std::set<std::string> expected = {"main.bin", "main.txt"};
  if (odd.place == Place::kInclude) expected.insert("odd.txt");
  std::set<std::string> found = listFolder(work.path());
  found.erase("main.txt.other");  // the second link of a loop
  found.erase("odd.txt.other");
  EXPECT_EQ(found, expected);

  // The process goes on working.
  ASSERT_TRUE(writeFile(work.pathOf("good.txt"), "1, 2\n"));
  InProcessResult again = convertHere(work.pathOf("good.txt"));
  EXPECT_EQ(again.result, 1) << again.message;
  EXPECT_EQ(readFile(work.pathOf("good.bin")), std::string("\0\1\0\2", 4));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OddFileTest,
    ::testing::Values(OddFile{"ScriptIsAFolder", Place::kScript, makeFolder},
                      OddFile{"ScriptIsASymbolicLinkLoop", Place::kScript, makeLinkLoop},
                      OddFile{"ScriptIsDevZero", Place::kScript, makeDevZero},
                      OddFile{"ScriptIsAFifo", Place::kScript, makeFifo},
                      OddFile{"IncludeIsAFolder", Place::kInclude, makeFolder},
                      OddFile{"IncludeIsASymbolicLinkLoop", Place::kInclude, makeLinkLoop},
                      OddFile{"IncludeIsDevZero", Place::kInclude, makeDevZero},
                      OddFile{"IncludeIsAFifo", Place::kInclude, makeFifo}),
    [](const ::testing::TestParamInfo<OddFile>& info) { return std::string(info.param.name); });

TEST(OddFile, DevZeroAsTheScriptOfWordloomc) {
  ChildResult cli = runWordloomc({"/dev/zero"});
  EXPECT_EQ(cli.exitCode, 1);
  EXPECT_EQ(cli.errors,
            cannotReadMessage("/dev/zero") + "\nﾌｧｲﾙがあり、読めることを確かめてください\n");
}

TEST(OddFile, AnOutputThatIsADeviceOrAFolderIsNotWritten) {
  ScratchFolder work;
  ASSERT_TRUE(writeFile(work.pathOf("s.txt"), "1\n"));
  ASSERT_EQ(::mkdir(work.pathOf("folder").c_str(), 0755), 0);
  for (const std::string& output : {std::string("/dev/zero"), work.pathOf("folder")}) {
    ChildResult cli = runWordloomc({"-o", output, work.pathOf("s.txt")});
    EXPECT_EQ(cli.exitCode, 1) << output;
    EXPECT_EQ(cli.errors, cannotCreateMessage(output) + "\n");
  }
  EXPECT_EQ(listFolder(work.path()), (std::set<std::string>{"folder", "s.txt"}));
  EXPECT_TRUE(listFolder(work.pathOf("folder")).empty());
}

}  // namespace
