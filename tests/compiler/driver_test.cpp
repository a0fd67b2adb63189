// The conversion driver as a front end sees it: where the image goes, what
// survives a failure, the create-failure cases, the Edit button, the last
// error's location, and a conversion after a failed one.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>

#include "core/conversion.h"
#include "tests/compiler/conversion_checks.h"

namespace {

using namespace std::string_literals;

const std::string kConverting = cp932("ｺﾝﾊﾞｰﾄ中...");

std::string cannotCreate(const std::string& name) {
  return cp932("書き込みﾌｧｲﾙ[") + name + cp932("]が作成できませんでした。");
}

std::string cannotRead(const std::string& name) {
  return "'" + name + "'" + cp932("が読み込めませんでした。");
}

// The file's identity on its volume (its inode, or on Windows its file
// index); 0 when there is no such file.
uint64_t inodeOf(const std::string& path) {
#ifdef _WIN32
  HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  bool found = GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return found ? (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
#else
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
#endif
}

// Makes alias a second name of target: a hard link, or a symbolic link to
// target's name in the same folder. False where the system can't.
bool makeLink(bool symbolic, const std::string& target, const std::string& alias) {
#ifdef _WIN32
  return !symbolic && CreateHardLinkA(alias.c_str(), target.c_str(), nullptr);
#else
  std::string name = std::filesystem::path(target).filename().string();
  return (symbolic ? symlink(name.c_str(), alias.c_str()) : link(target.c_str(), alias.c_str())) == 0;
#endif
}

// A create failure leaves nothing new behind and touches no error state.
void expectCreateFailure(const ConversionRecord& run, const std::string& outputName) {
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.messages, (std::vector<std::string>{kConverting, cannotCreate(outputName)}));
  EXPECT_EQ(run.noticeCount, 0);
  EXPECT_TRUE(run.editCalls.empty());
  EXPECT_FALSE(run.compileError);
  EXPECT_EQ(run.lastErrorLine, 0);
}

// ---- the output's name ----------------------------------------------------

TEST(OutputName, ExtensionFollowsTheByteOrder) {
  struct Case {
    int32_t type;
    const char* file;
    std::string image;
  };
  for (const Case& c : {Case{0, "boot.dat", "\x01\x02"s}, Case{1, "boot.lit", "\x02\x01"s},
                        Case{7, "boot.lit", "\x02\x01"s}}) {
    SCOPED_TRACE(c.type);
    ScratchFolder dir;
    ConversionSetup setup;
    setup.type = c.type;
    setup.extb = "dat";
    setup.extl = "lit";
    ConversionRecord run = runConversion(dir.write("boot.txt", "0x0102\n"), setup);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(dir.read(c.file), c.image);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{c.file, "boot.txt"}));
  }
}

TEST(OutputName, BaseNameLosesOnlyTheLastExtension) {
  struct Case {
    const char* script;
    const char* image;
  };
  for (const Case& c : {Case{"noext", "noext.bin"}, Case{"a.b.txt", "a.b.bin"},
                        Case{"dir.d/plain", "dir.d/plain.bin"}}) {
    SCOPED_TRACE(c.script);
    ScratchFolder dir;
    EXPECT_EQ(runConversion(dir.write(c.script, "1\n")).result, 1);
    EXPECT_EQ(dir.read(c.image), "\x00\x01"s);
  }
}

TEST(OutputName, ComesFromScriptDirectoryAndBaseName) {
  // The window's current-script values name the image; include paths
  // still start at the script's own directory.
  ScratchFolder dir;
  dir.write("src/inc.txt", "2\n");
  dir.write("out/.keep", "");
  ConversionSetup setup;
  setup.scriptDirectory = dir.pathOf("out/");
  setup.scriptBaseName = "image";
  ConversionRecord run =
      runConversion(dir.write("src/main.txt", "1\n#include \"inc.txt\"\n"), setup);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(dir.read("out/image.bin"), "\x00\x01\x00\x02"s);
  EXPECT_FALSE(dir.read("src/main.bin").has_value());
}

// The extension comes from the settings: one with a folder separator in it
// would put the image in another folder ("d/../../x" beside a folder
// main.d is ../x). The conversion refuses it with the create-failure
// message and writes nothing, anywhere.
TEST(OutputName, AnExtensionWithAFolderIsRefused) {
  std::vector<std::string> extensions = {"d/../../escaped", "d\\..\\..\\escaped", "d/"};
#ifdef _WIN32
  extensions.push_back("bin:stream");
#endif
  for (const std::string& extension : extensions) {
    SCOPED_TRACE(extension);
    ScratchFolder dir;
    dir.makeFolder("work/main.d");
    ConversionSetup setup;
    setup.extb = extension;
    ConversionRecord run = runConversion(dir.write("work/main.txt", "5\n"), setup);
    expectCreateFailure(run, dir.pathOf("work/main.") + extension);
    EXPECT_EQ(dir.list(), std::vector<std::string>{"work"});
    EXPECT_EQ(dir.list("work"), (std::vector<std::string>{"main.d", "main.txt"}));
    EXPECT_EQ(dir.list("work/main.d"), std::vector<std::string>{});
  }
}

TEST(OutputName, OutputPathReplacesTheNameBesideTheScript) {
  ScratchFolder dir;
  ConversionSetup setup;
  setup.outputPath = dir.pathOf("elsewhere.img");
  ConversionRecord run = runConversion(dir.write("main.txt", "5\n"), setup);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(dir.read("elsewhere.img"), "\x00\x05"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"elsewhere.img", "main.txt"}));
}

// An output name that is a symbolic link: the image goes to the file it
// names, and the link stays a link, whether that file was there or not; a
// relative link goes on from its own folder.
TEST(OutputName, ASymbolicLinkIsWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links: a POSIX case";
#else
  struct Case {
    const char* what;
    bool targetThere;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it names
  };
  const Case cases[] = {
      {"to a file", true, {{"main.bin", "images/real.bin"}}},
      {"to no file yet", false, {{"main.bin", "images/real.bin"}}},
      {"through a second link", false,
       {{"main.bin", "images/step.bin"}, {"images/step.bin", "real.bin"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    dir.write(c.targetThere ? "images/real.bin" : "images/.keep", "old");
    for (const auto& [name, target] : c.links) {
      ASSERT_EQ(symlink(target.c_str(), dir.pathOf(name).c_str()), 0);
    }
    ConversionRecord run = runConversion(dir.write("main.txt", "5\n"));
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(dir.read("images/real.bin"), "\x00\x05"s);
    for (const auto& link : c.links) {
      struct stat st;
      ASSERT_EQ(lstat(dir.pathOf(link.first).c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << link.first;
    }
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"images", "main.bin", "main.txt"}));
  }
#endif
}

TEST(OutputName, ALoopOfLinksIsNotWritten) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links: a POSIX case";
#else
  ScratchFolder dir;
  ASSERT_EQ(symlink("other.bin", dir.pathOf("main.bin").c_str()), 0);
  ASSERT_EQ(symlink("main.bin", dir.pathOf("other.bin").c_str()), 0);
  expectCreateFailure(runConversion(dir.write("main.txt", "5\n")), dir.pathOf("main.bin"));
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"main.bin", "main.txt", "other.bin"}));
#endif
}

// ---- what a failure leaves ----------------------------------------------

TEST(EarlierOutput, SurvivesEveryKindOfFailure) {
  const char* failures[] = {
      "1 2\n",                       // compile error
      "1\nUNDEFINED\n",              // undefined label, found at the end
      "#offset 0x10000\n1\n",        // image overflow
      "#include \"missing.txt\"\n",  // missing include
  };
  for (const char* failing : failures) {
    SCOPED_TRACE(failing);
    ScratchFolder dir;
    std::string script = dir.write("main.txt", "1, 2, 3\n");
    ASSERT_EQ(runConversion(script).result, 1);
    uint64_t before = inodeOf(dir.pathOf("main.bin"));
    dir.write("main.txt", failing);
    ConversionRecord run = runConversion(script);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, "\x00\x01\x00\x02\x00\x03"s);
    EXPECT_EQ(inodeOf(dir.pathOf("main.bin")), before);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"main.bin", "main.txt"}));
  }
}

TEST(EarlierOutput, SurvivesAMissingScript) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "9\n");
  ASSERT_EQ(runConversion(script).result, 1);
  std::filesystem::remove(script);
  ConversionRecord run = runConversion(script);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output, "\x00\x09"s);
}

TEST(EarlierOutput, IsReplacedWholeOnSuccess) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "#offset 0x100\n");
  ASSERT_EQ(runConversion(script).result, 1);
  dir.write("main.txt", "7\n");
  EXPECT_EQ(runConversion(script).output, "\x00\x07"s);
}

// The write fails part-way (a file-size limit standing in for a full disk):
// the earlier image stays, the temporary goes, and the failure is shown.
TEST(EarlierOutput, SurvivesAFailedWrite) {
#ifdef _WIN32
  GTEST_SKIP() << "a file-size limit (RLIMIT_FSIZE): a POSIX case";
#else
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n");
  ASSERT_EQ(runConversion(script).result, 1);
  dir.write("main.txt", "#offset 0x8000\n");

  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ConversionRecord run = runConversion(script);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedHandler);

  expectCreateFailure(run, dir.pathOf("main.bin"));
  EXPECT_EQ(run.output, "\x00\x01"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"main.bin", "main.txt"}));
#endif
}

// ---- the script is never overwritten -------------------------------------

TEST(ScriptProtection, OutputNamedLikeTheScript) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n");
  ConversionSetup setup;
  setup.extb = "txt";
  setup.lastErrorLineBefore = 7;
  ConversionRecord run = runConversion(script, setup);
  expectCreateFailure(run, script);
  EXPECT_EQ(dir.read("main.txt"), "1\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"main.txt"});
}

TEST(ScriptProtection, OutputThroughASymbolicOrHardLink) {
  for (bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
    ScratchFolder dir;
    std::string script = dir.write("main.txt", "1\n");
    std::string alias = dir.pathOf("alias.txt");
#ifdef _WIN32
    if (symbolic) continue;  // symbolic links: a POSIX case
#endif
    ASSERT_TRUE(makeLink(symbolic, script, alias));
    uint64_t aliasInode = inodeOf(alias);
    ConversionSetup setup;
    setup.extb = "txt";
    setup.scriptBaseName = "alias";
    ConversionRecord run = runConversion(script, setup);
    expectCreateFailure(run, alias);
    EXPECT_EQ(dir.read("main.txt"), "1\n");
    EXPECT_EQ(inodeOf(alias), aliasInode);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"alias.txt", "main.txt"}));
  }
}

TEST(ScriptProtection, OutputPathSpelledDifferently) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n");
  dir.write("sub/.keep", "");
  for (const std::string& spelling :
       {script, dir.pathOf("./main.txt"), dir.pathOf("sub/../main.txt"), dir.pathOf("/main.txt")}) {
    SCOPED_TRACE(spelling);
    ConversionSetup setup;
    setup.outputPath = spelling;
    expectCreateFailure(runConversion(script, setup), spelling);
    EXPECT_EQ(dir.read("main.txt"), "1\n");
  }
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"main.txt", "sub"}));
}

// No file the conversion read is ever the output, under any name: neither
// an include, however deep, nor a link to one (on Windows a hard link; its
// symbolic links are not a case under Wine).
TEST(ScriptProtection, OutputIsNoFileTheConversionRead) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n#include \"sub/a.txt\"\n");
  dir.write("sub/a.txt", "2\n#include \"sub/b.txt\"\n");
  dir.write("sub/b.txt", "3\n");
  ASSERT_TRUE(makeLink(false, dir.pathOf("sub/b.txt"), dir.pathOf("hard.bin")));
  std::vector<std::string> outputs = {"sub/a.txt", "sub/b.txt", "sub/../sub/b.txt", "hard.bin"};
  std::vector<std::string> listed = {"hard.bin", "main.txt", "sub"};
#ifndef _WIN32
  ASSERT_EQ(symlink("sub/a.txt", dir.pathOf("soft.bin").c_str()), 0);
  outputs.push_back("soft.bin");
  listed = {"hard.bin", "main.txt", "soft.bin", "sub"};
#endif
  for (const std::string& output : outputs) {
    SCOPED_TRACE(output);
    ConversionSetup setup;
    setup.outputPath = dir.pathOf(output);
    expectCreateFailure(runConversion(script, setup), dir.pathOf(output));
  }
  EXPECT_EQ(dir.read("sub/a.txt"), "2\n#include \"sub/b.txt\"\n");
  EXPECT_EQ(dir.read("sub/b.txt"), "3\n");
  EXPECT_EQ(dir.list(), listed);
}

// Folders below dir making a path of at least length characters; returns
// the relative folder path with its trailing "/".
std::string foldersOf(const ScratchFolder& dir, size_t length) {
  std::string relative;
  while (dir.path().size() + relative.size() < length) relative += std::string(200, 'd') + "/";
  dir.write(relative + ".keep", "");
  return relative;
}

TEST(OutputName, LongOutputPathIsNeverCut) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n");
  std::string folders = foldersOf(dir, 2000);
  ConversionSetup setup;
  setup.outputPath = dir.pathOf(folders + std::string(200, 'o'));
  ConversionRecord run = runConversion(script, setup);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(dir.read(folders + std::string(200, 'o')), "\x00\x01"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"d" + std::string(199, 'd'), "main.txt"}));
}

TEST(OutputName, LongestFileName) {
  // 251 characters and ".txt": the image's name is as long as a name can be.
  ScratchFolder dir;
  std::string base(251, 'n');
  ConversionRecord run = runConversion(dir.write(base + ".txt", "1\n"));
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(dir.read(base + ".bin"), "\x00\x01"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{base + ".bin", base + ".txt"}));
}

TEST(OutputName, PathBeyondWhatTheDriverHoldsIsRefused) {
  // Cut at the driver's limit, this name would fall inside the last folder
  // level that exists: nothing may be written there.
#ifdef _WIN32
  GTEST_SKIP() << "folders 3900 characters deep: past the Unix path limit below a Wine drive";
#endif
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n");
  std::string folders = foldersOf(dir, 3900);
  std::string name = dir.pathOf(folders + std::string(250, 'o'));
  ASSERT_GT(name.size(), kMaxPathArgument);
  ConversionSetup setup;
  setup.outputPath = name;
  ConversionRecord run = runConversion(script, setup);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.noticeCount, 0);
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (entry.is_regular_file()) ++files;
  }
  EXPECT_EQ(files, 2u);  // the script and the .keep file
}

TEST(CreateFailure, MissingFolderOrAFolderInTheWay) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n");
  dir.write("main.bin/.keep", "");  // a folder where the image would go
  expectCreateFailure(runConversion(script), dir.pathOf("main.bin"));

  ConversionSetup setup;
  setup.scriptDirectory = dir.pathOf("no/such/folder/");
  expectCreateFailure(runConversion(script, setup), dir.pathOf("no/such/folder/main.bin"));
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"main.bin", "main.txt"}));
}

// ---- a script that can't be read -----------------------------------------

TEST(ScriptMissing, ShowsItsPathAndChangesNothingElse) {
  ScratchFolder dir;
  for (const std::string& path : {dir.pathOf("none.txt"), dir.pathOf("100%d%s.txt")}) {
    SCOPED_TRACE(path);
    ConversionSetup setup;
    setup.lastErrorFileBefore = "before.txt";
    setup.lastErrorLineBefore = 9;
    ConversionRecord run = runConversion(path, setup);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.messages, (std::vector<std::string>{kConverting, cannotRead(path)}));
    EXPECT_TRUE(run.editCalls.empty());
    EXPECT_EQ(run.noticeCount, 0);
    EXPECT_EQ(run.lastErrorFile, "before.txt");
    EXPECT_EQ(run.lastErrorLine, 9);
  }
  EXPECT_TRUE(dir.list().empty());
}

// A sparse file of length bytes (no room taken on the disk) that begins
// with the line "1"; the NUL bytes after it end its text.
bool writeSparse(const ScratchFolder& dir, const std::string& name, long long length) {
  std::error_code error;
  std::filesystem::resize_file(dir.write(name, "1\n"), static_cast<uintmax_t>(length), error);
  return !error;
}

constexpr long long kMiB = 1 << 20;

// A file longer than 64 MiB is not read: as the main script it gets the
// read message; as an include, the read message with its name as written,
// at the #include, as a compile error.
TEST(ReadBounds, AFileOver64MiBIsNotLoaded) {
  for (long long length : {64 * kMiB + 1, 0x80000000LL}) {
    SCOPED_TRACE(length);
    ScratchFolder dir;
    if (!writeSparse(dir, "huge.txt", length)) GTEST_SKIP() << "no sparse files here";
    ConversionRecord run = runConversion(dir.pathOf("huge.txt"));
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.messages, (std::vector<std::string>{kConverting, cannotRead(dir.pathOf("huge.txt"))}));

    std::string script = dir.write("main.txt", "1\n#include \"huge.txt\"\n");
    run = runConversion(script);
    EXPECT_EQ(run.errorCode, ERR_READ_FAILED);
    EXPECT_EQ(run.errorCause, CAUSE_FILE_TOO_LARGE);
    EXPECT_EQ(run.errorLine, 2);
    EXPECT_EQ(run.errorColumn, 10);
    EXPECT_EQ(run.lastMessage(), script + " (2):" + cannotRead("huge.txt"));
  }
  ScratchFolder dir;
  ASSERT_TRUE(writeSparse(dir, "big.txt", 64 * kMiB));
  dir.write("main.txt", "#include \"big.txt\"\n");
  EXPECT_EQ(runConversion(dir.pathOf("main.txt")).output, "\x00\x01"s);
}

// 256 MiB in all, the main script and every include counted, each time it
// is included: the file that would read past that is not read, and the
// error stands at its #include, the read message naming the file.
TEST(ReadBounds, AConversionReadsAtMost256MiB) {
  const std::string main = "#include \"b.txt\"\n#include \"b.txt\"\n#include \"b.txt\"\n"
                           "#include \"c.txt\"\n";
  for (long long over : {0, 1}) {
    SCOPED_TRACE(over);
    ScratchFolder dir;
    std::string script = dir.write("main.txt", main);
    if (!writeSparse(dir, "b.txt", 64 * kMiB)) GTEST_SKIP() << "no sparse files here";
    ASSERT_TRUE(writeSparse(dir, "c.txt", 64 * kMiB - static_cast<long long>(main.size()) + over));
    ConversionSetup setup;
    setup.lastErrorFileBefore = "before.txt";
    setup.lastErrorLineBefore = 9;
    ConversionRecord run = runConversion(script, setup);
    if (over == 0) {
      EXPECT_EQ(run.output, "\x00\x01\x00\x01\x00\x01\x00\x01"s);
      continue;
    }
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{kConverting, script + " (4):" + cannotRead("c.txt")}));
    EXPECT_EQ(run.errorCode, ERR_READ_FAILED);
    EXPECT_EQ(run.errorCause, CAUSE_READ_LIMIT);
    EXPECT_EQ(run.editCalls, std::vector<bool>{true});  // CFLAG 1: the #include can be edited
    EXPECT_EQ(run.lastErrorFile, script);
    EXPECT_EQ(run.lastErrorLine, 4);
    EXPECT_EQ(run.output, std::nullopt);
  }
}

TEST(ScriptMissing, AFolderIsNoScript) {
  ScratchFolder dir;
  dir.write("folder.txt/.keep", "");
  ConversionRecord run = runConversion(dir.pathOf("folder.txt"));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.lastMessage(), cannotRead(dir.pathOf("folder.txt")));
}

// ---- compile errors as the window shows them -----------------------------

TEST(CompileError, EditButtonFollowsCflagExactly) {
  for (int32_t cflag : {0, 1, 2, -1}) {
    SCOPED_TRACE(cflag);
    ConversionSetup setup;
    setup.cflag = cflag;
    EXPECT_EQ(convertScript("1 2\n", setup).editCalls, std::vector<bool>{cflag == 1});
    EXPECT_TRUE(convertScript("1\n", setup).editCalls.empty());
  }
}

TEST(CompileError, PercentSignsInTheFileNameAreShownUnchanged) {
  ScratchFolder dir;
  std::string script = dir.write("100%d%s.txt", "\n1 +\n");
  ConversionRecord run = runConversion(script);
  EXPECT_EQ(run.lastMessage(), script + " (2):" + cp932("不正な数式です"));
  EXPECT_EQ(run.lastErrorFile, script);
}

TEST(CompileError, LastErrorNamesTheIncludedFile) {
  ScratchFolder dir;
  dir.write("sub/inner.txt", "1\n2\n3 +\n");
  std::string script = dir.write("main.txt", "#include \"sub/inner.txt\"\n");
  ConversionRecord run = runConversion(script);
  EXPECT_EQ(run.lastErrorFile, dir.pathOf("sub/inner.txt"));
  EXPECT_EQ(run.lastErrorLine, 3);
  EXPECT_EQ(run.lastMessage(), dir.pathOf("sub/inner.txt") + " (3):" + cp932("不正な数式です"));
}

TEST(CompileError, EveryOpenScriptIsClosed) {
  // Fails in the file at depth 15, with every reader below it open.
#ifdef _WIN32
  GTEST_SKIP() << "counting open files: /proc/self/fd, a Linux case (Wine counts no handles)";
#endif
  auto openFiles = [] {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      (void)entry;
      ++n;
    }
    return n;
  };
  ScratchFolder dir;
  dir.write("main.txt", "#include \"f1.txt\"\n");
  for (int k = 1; k <= 15; ++k) {
    std::string next = k < 15 ? "#include \"f" + std::to_string(k + 1) + ".txt\"\n" : "1 +\n";
    dir.write("f" + std::to_string(k) + ".txt", next);
  }
  size_t before = openFiles();
  ConversionRecord run = runConversion(dir.pathOf("main.txt"));
  EXPECT_EQ(run.errorCode, ERR_BAD_EXPRESSION);
  EXPECT_EQ(run.errorFile, dir.pathOf("f15.txt"));
  EXPECT_EQ(openFiles(), before);
}

// ---- one conversion after another ----------------------------------------

TEST(NextConversion, StartsFromEmptyTables) {
  ScratchFolder dir;
  dir.write("a.txt", "#define A 1\n@LA\n#include \"b.txt\"\n");
  dir.write("b.txt", "FORWARD\n1 +\n");
  std::string script =
      dir.write("main.txt", "#define X 1\n@L\nL, X\nFORWARD\n#include \"a.txt\"\n");
  ConversionRecord first = runConversion(script);
  ASSERT_EQ(first.errorCode, ERR_BAD_EXPRESSION);
  EXPECT_EQ(first.errorFile, dir.pathOf("b.txt"));

  // The same names again: a define or label left over would be refused,
  // and a backpatch left over would name a label this script lacks.
  dir.write("main.txt", "#define X 2\n#define A 3\n@L\n@LA\nX, A, L\n");
  ConversionRecord second = runConversion(script);
  EXPECT_EQ(second.result, 1);
  EXPECT_EQ(second.output, "\x00\x02\x00\x03\x00\x00"s);

  // Errors are again located in the main script, at depth 0.
  dir.write("main.txt", "X\n");
  ConversionRecord third = runConversion(script);
  EXPECT_EQ(third.errorCode, ERR_UNDEFINED_LABEL);
  EXPECT_EQ(third.errorFile, script);
  EXPECT_EQ(third.errorLine, 1);
}

TEST(NextConversion, StartsFromAnEmptyImage) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "#offset 0x10000\n'overflow'\n");
  EXPECT_EQ(runConversion(script).errorCode, ERR_CODE_OVERFLOW);
  dir.write("main.txt", "1\n");
  EXPECT_EQ(runConversion(script).output, "\x00\x01"s);
}

}  // namespace
