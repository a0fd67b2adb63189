// FileHandle: regular files only for reading, and writing that leaves
// nothing behind unless it was committed.
//
// The refusals must come back at once: a FIFO with no writer would block an
// ordinary open for ever, and a device such as /dev/zero would never end a
// read of the whole file. On Windows the devices are names such as NUL and
// CON, and a pipe is one of \\.\pipe\.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "tests/support/scratch_folder.h"

namespace {

#ifdef _WIN32
// A pipe with its server end open, so that opening its name would succeed.
class NamedPipe {
 public:
  NamedPipe()
      : name_("\\\\.\\pipe\\wl-unit-" + std::to_string(GetCurrentProcessId())),
        server_(CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 4, 512, 512,
                                 0, nullptr)) {}
  ~NamedPipe() { CloseHandle(server_); }
  const std::string& name() const { return name_; }
  bool isOpen() const { return server_ != INVALID_HANDLE_VALUE; }

 private:
  std::string name_;
  HANDLE server_;
};
#endif

TEST(FileHandleRead, RefusesEverythingButARegularFile) {
  ScratchFolder dir;
  std::string regular = dir.write("s.txt", "abc");
  std::vector<std::string> refused = {dir.path(), dir.pathOf("missing.txt")};
#ifdef _WIN32
  NamedPipe pipe;
  ASSERT_TRUE(pipe.isOpen());
  for (const char* device : {"NUL", "CON", "nul", "AUX"}) refused.push_back(device);
  refused.push_back(dir.pathOf("NUL"));
  refused.push_back(pipe.name());
#else
  std::string fifo = dir.pathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  refused.push_back("/dev/zero");
  refused.push_back(fifo);
#endif
  FileHandle file;
  EXPECT_TRUE(file.openRead(regular.c_str()));
  EXPECT_TRUE(file.isOpen());
  for (const std::string& name : refused) {
    EXPECT_FALSE(file.openRead(name.c_str())) << name;
    EXPECT_FALSE(file.isOpen()) << name;
  }
}

TEST(FileHandleRead, ReadsTheWholeFile) {
  ScratchFolder dir;
  FileHandle file;
  ASSERT_TRUE(file.openRead(dir.write("s.txt", "abc\r\n").c_str()));
  EXPECT_EQ(file.size(), 5);
  char buffer[16] = {};
  EXPECT_EQ(file.read(buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer), "abc\r\n");
}

TEST(FileHandleState, WithoutAFileNothingHappens) {
  FileHandle file;
  char buffer[4] = {};
  EXPECT_EQ(file.size(), -1);
  EXPECT_EQ(file.read(buffer, 4), 0);
  EXPECT_FALSE(file.write("ab", 2));
  EXPECT_FALSE(file.commit());
  file.close();
  file.close();
  EXPECT_FALSE(file.isOpen());
}

// Written, then closed or destroyed without commit: the target keeps what it
// had (or stays absent) and no temporary is left in the folder.
TEST(FileHandleWrite, UncommittedWriteLeavesNoFile) {
  for (bool earlier : {false, true}) {
    for (bool destroy : {false, true}) {
      ScratchFolder dir;
      std::string target = earlier ? dir.write("out.bin", "old") : dir.pathOf("out.bin");
      {
        FileHandle file;
        ASSERT_TRUE(file.createWrite(target.c_str()));
        ASSERT_TRUE(file.write("new image", 9));
        if (!destroy) file.close();
      }
      EXPECT_EQ(ScratchFolder::contentsOf(target), earlier ? "old" : "") << earlier << destroy;
      EXPECT_EQ(dir.list().size(), earlier ? 1u : 0u) << earlier << destroy;
    }
  }
}

TEST(FileHandleWrite, CommitPutsTheFileInPlace) {
  ScratchFolder dir;
  std::string target = dir.write("out.bin", "old");
  FileHandle file;
  ASSERT_TRUE(file.createWrite(target.c_str()));
  ASSERT_TRUE(file.write("new", 3));
  ASSERT_TRUE(file.commit());
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(ScratchFolder::contentsOf(target), "new");
  EXPECT_EQ(dir.list().size(), 1u);
}

TEST(FileHandleWrite, RefusesATargetThatIsNoRegularFile) {
  ScratchFolder dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.pathOf("sub")));
  std::vector<std::string> refused = {dir.pathOf("sub"), dir.pathOf("no/such/folder.bin")};
#ifdef _WIN32
  for (const char* device : {"CON", "con", "AUX"}) refused.push_back(device);
  refused.push_back(dir.pathOf("CON"));
#else
  refused.push_back("/dev/zero");
#endif
  for (const std::string& name : refused) {
    FileHandle file;
    EXPECT_FALSE(file.createWrite(name.c_str())) << name;
  }
  EXPECT_EQ(dir.list().size(), 1u);
}

// The null device is written as it is: no temporary beside it, and the
// commit replaces nothing.
TEST(FileHandleWrite, TheNullDeviceIsWrittenDirectly) {
#ifdef _WIN32
  const char* null = "NUL";
#else
  const char* null = "/dev/null";
#endif
  FileHandle file;
  ASSERT_TRUE(file.createWrite(null));
  EXPECT_TRUE(file.write("image", 5));
  EXPECT_TRUE(file.commit());
  EXPECT_FALSE(file.isOpen());
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    EXPECT_NE(entry.path().filename().string().rfind("null.wl-", 0), 0u) << entry.path();
  }
#endif
}

// The file held by the guard is never written, whatever name reaches it:
// itself, another spelling, a symbolic link or a hard link (on Windows,
// where names ignore case and symbolic links are rare: a hard link and the
// name in capitals).
TEST(FileHandleWrite, RefusesTheGuardsFileUnderEveryName) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "script");
#ifdef _WIN32
  ASSERT_TRUE(CreateHardLinkA(dir.pathOf("hard.txt").c_str(), script.c_str(), nullptr));
  std::string alias = dir.pathOf("S.TXT");
#else
  ASSERT_EQ(symlink(script.c_str(), dir.pathOf("soft.txt").c_str()), 0);
  ASSERT_EQ(link(script.c_str(), dir.pathOf("hard.txt").c_str()), 0);
  std::string alias = dir.pathOf("soft.txt");
#endif
  FileHandle guard;
  ASSERT_TRUE(guard.openRead(script.c_str()));
  size_t entries = dir.list().size();

  const std::string folder = dir.path().substr(0, dir.path().size() - 1);  // without the "/"
  const std::string refused[] = {
      script,
      folder + "/./s.txt",
      folder + "\\s.txt",  // a backslash separates as "/" does
      alias,
      dir.pathOf("hard.txt"),
  };
  for (const std::string& name : refused) {
    FileHandle output;
    EXPECT_FALSE(output.createWrite(name.c_str(), &guard)) << name;
    EXPECT_FALSE(output.isOpen()) << name;
  }
  EXPECT_EQ(ScratchFolder::contentsOf(script), "script");
  EXPECT_EQ(dir.list().size(), entries);

  FileHandle other;
  EXPECT_TRUE(other.createWrite(dir.pathOf("s.bin").c_str(), &guard));
}

}  // namespace
