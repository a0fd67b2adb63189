// FileHandle: regular files only for reading, and writing that leaves
// nothing behind unless it was committed.
//
// The refusals must come back at once: a FIFO with no writer would block an
// ordinary open for ever, and a device such as /dev/zero would never end a
// read of the whole file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "input/file_handle.h"
#include "tests/input/scratch_dir.h"

namespace {

TEST(FileHandleRead, RefusesEverythingButARegularFile) {
  ScratchDir dir;
  std::string fifo = dir.path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string regular = dir.write("s.txt", "abc");
  struct {
    std::string name;
    bool opens;
  } cases[] = {
      {regular, true},
      {dir.root(), false},
      {"/dev/zero", false},
      {fifo, false},
      {dir.path("missing.txt"), false},
  };
  for (const auto& c : cases) {
    FileHandle file;
    EXPECT_EQ(file.openRead(c.name.c_str()), c.opens) << c.name;
    EXPECT_EQ(file.isOpen(), c.opens) << c.name;
  }
}

TEST(FileHandleRead, ReadsTheWholeFile) {
  ScratchDir dir;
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
      ScratchDir dir;
      std::string target = earlier ? dir.write("out.bin", "old") : dir.path("out.bin");
      {
        FileHandle file;
        ASSERT_TRUE(file.createWrite(target.c_str()));
        ASSERT_TRUE(file.write("new image", 9));
        if (!destroy) file.close();
      }
      EXPECT_EQ(ScratchDir::read(target), earlier ? "old" : "") << earlier << destroy;
      EXPECT_EQ(dir.entryCount(), earlier ? 1 : 0) << earlier << destroy;
    }
  }
}

TEST(FileHandleWrite, CommitPutsTheFileInPlace) {
  ScratchDir dir;
  std::string target = dir.write("out.bin", "old");
  FileHandle file;
  ASSERT_TRUE(file.createWrite(target.c_str()));
  ASSERT_TRUE(file.write("new", 3));
  ASSERT_TRUE(file.commit());
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(ScratchDir::read(target), "new");
  EXPECT_EQ(dir.entryCount(), 1);
}

TEST(FileHandleWrite, RefusesATargetThatIsNoRegularFile) {
  ScratchDir dir;
  ASSERT_EQ(mkdir(dir.path("sub").c_str(), 0700), 0);
  FileHandle file;
  EXPECT_FALSE(file.createWrite(dir.path("sub").c_str()));
  EXPECT_FALSE(file.createWrite(dir.path("no/such/folder.bin").c_str()));
  EXPECT_EQ(dir.entryCount(), 1);
}

// The file held by the guard is never written, whatever name reaches it:
// itself, another spelling, a symbolic link or a hard link.
TEST(FileHandleWrite, RefusesTheGuardsFileUnderEveryName) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "script");
  ASSERT_EQ(symlink(script.c_str(), dir.path("soft.txt").c_str()), 0);
  ASSERT_EQ(link(script.c_str(), dir.path("hard.txt").c_str()), 0);
  FileHandle guard;
  ASSERT_TRUE(guard.openRead(script.c_str()));

  const std::string refused[] = {
      script,
      dir.root() + "/./s.txt",
      dir.root() + "\\s.txt",  // a backslash separates as "/" does
      dir.path("soft.txt"),
      dir.path("hard.txt"),
  };
  for (const std::string& name : refused) {
    FileHandle output;
    EXPECT_FALSE(output.createWrite(name.c_str(), &guard)) << name;
    EXPECT_FALSE(output.isOpen()) << name;
  }
  EXPECT_EQ(ScratchDir::read(script), "script");
  EXPECT_EQ(dir.entryCount(), 3);

  FileHandle other;
  EXPECT_TRUE(other.createWrite(dir.path("s.bin").c_str(), &guard));
}

}  // namespace
