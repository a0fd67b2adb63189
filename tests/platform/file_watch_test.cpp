// The file watch: which changes to a watched file end a wait, which don't,
// how a burst of them makes one change, and how the watched set follows
// the files asked for, missing ones among them.
//
// A wait for a change has a long timeout and returns as soon as the
// change is seen; a wait for no change has a short one, which can only
// make it pass, never fail, when the system is slow. On Linux the events
// are queued by the very call that changes a file, so a burst made before
// a wait is whole when the wait begins; Wine delivers them a moment later,
// so the bursts there settle for longer.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_watch.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kChangeTimeoutMs = 60000;
constexpr int kQuietMs = 300;
#ifdef _WIN32
constexpr int kSettleMs = 1000;
#else
constexpr int kSettleMs = 50;
#endif

// A test path (UTF-8) as the program names files.
std::string cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(utf8ToCp932(utf8.c_str(), out)) << utf8;
  return out;
}

WatchWait waitForChange(FileWatch& watch) { return watch.wait(kSettleMs, kChangeTimeoutMs); }
WatchWait waitForQuiet(FileWatch& watch) { return watch.wait(kSettleMs, kQuietMs); }

// A script in a folder of its own, watched.
struct WatchedScript {
  WatchedScript() { EXPECT_TRUE(watch.watch({script})) << watch.failure(); }
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  FileWatch watch;
};

class FileWatchOfAScript : public ::testing::Test, protected WatchedScript {};

void renameOver(const std::string& from, const std::string& to) {
  std::filesystem::rename(std::filesystem::u8path(from), std::filesystem::u8path(to));
}

TEST(WatchedPlace, FolderAndNameByTheText) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"a/b/c.txt", "a/b", "c.txt"},
      {"a\\b\\c.txt", "a\\b", "c.txt"},
      {"c.txt", ".", "c.txt"},
      {"/c.txt", "/", "c.txt"},
      {"C:\\c.txt", "C:\\", "c.txt"},
      {"/a//c.txt", "/a/", "c.txt"},
      // 表 and ソ end in 0x5C, which is no separator there.
      {"\x83\x5C\x83t\x83g/\x95\x5C.txt", "\x83\x5C\x83t\x83g", "\x95\x5C.txt"},
      {"\x95\x5C", ".", "\x95\x5C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WatchedPlace place;
    ASSERT_TRUE(placeOf(c.path, place));
    EXPECT_EQ(place.folder, c.folder);
    EXPECT_EQ(place.name, c.name);
  }
  WatchedPlace place;
  for (const char* none : {"", "/", "a/", "C:\\"}) EXPECT_FALSE(placeOf(none, place)) << none;
}

TEST(FileWatch, EveryKindOfChangeEndsTheWait) {
  struct Case {
    const char* what;
    void (*change)(const ScratchFolder& dir);
  };
  const Case cases[] = {
      {"written in place", [](const ScratchFolder& dir) { dir.write("s.txt", "2\n"); }},
      {"appended to",
       [](const ScratchFolder& dir) {
         std::ofstream(std::filesystem::u8path(dir.pathOf("s.txt")), std::ios::app) << "2\n";
       }},
      {"replaced by a file renamed over it",
       [](const ScratchFolder& dir) {
         renameOver(dir.write("s.txt~", "2\n"), dir.pathOf("s.txt"));
       }},
      {"removed", [](const ScratchFolder& dir) { std::remove(dir.pathOf("s.txt").c_str()); }},
      {"renamed away",
       [](const ScratchFolder& dir) { renameOver(dir.pathOf("s.txt"), dir.pathOf("t.txt")); }},
      {"its time set (touch)",
       [](const ScratchFolder& dir) {
         std::filesystem::last_write_time(std::filesystem::u8path(dir.pathOf("s.txt")),
                                          std::filesystem::file_time_type::clock::now() -
                                              std::chrono::hours(1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedScript watched;
    c.change(watched.dir);
    EXPECT_EQ(waitForChange(watched.watch), WatchWait::kChanged);
    EXPECT_EQ(waitForQuiet(watched.watch), WatchWait::kTimedOut);
  }
}

// An editor's save renames a new file over the old one: the watch goes on
// with the new file.
TEST_F(FileWatchOfAScript, GoesOnAfterTheFileWasReplaced) {
  for (int save = 0; save < 3; ++save) {
    SCOPED_TRACE(save);
    renameOver(dir.write("s.txt.tmp", std::to_string(save)), script);
    EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
  }
  dir.write("s.txt", "in place\n");
  EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
}

TEST_F(FileWatchOfAScript, OtherFilesBesideItAndReadingItAreNoChange) {
  dir.write("s.bin", "image");
  renameOver(dir.write("s.bin.tmp", "image"), dir.pathOf("s.bin"));
  dir.write("s.txt.d", "s.bin: s.txt\n");
  dir.makeFolder("s.txt.folder");
  EXPECT_EQ(ScratchFolder::contentsOf(script), "1\n");
  EXPECT_EQ(waitForQuiet(watch), WatchWait::kTimedOut);
}

TEST_F(FileWatchOfAScript, ABurstOfChangesIsOne) {
  for (int i = 0; i < 5; ++i) {
    std::remove(script.c_str());
    renameOver(dir.write("tmp", std::to_string(i)), script);
    dir.write("s.txt", std::to_string(i) + "\n");
  }
  EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
  EXPECT_EQ(waitForQuiet(watch), WatchWait::kTimedOut);
}

// Changes that keep coming while the wait settles hold it back: it returns
// only once they have stopped. (The writer waits a little between its
// changes; only a stall of more than the settling time could fail this.)
TEST_F(FileWatchOfAScript, AWaitSettlesUntilTheChangesStop) {
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 6; ++i) {
      dir.write("s.txt", std::to_string(i) + "\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    done = true;
  });
  EXPECT_EQ(watch.wait(1500, kChangeTimeoutMs), WatchWait::kChanged);
  EXPECT_TRUE(done);
  writer.join();
}

TEST(FileWatch, AMissingFileIsWatchedForItsCreation) {
  for (const char* name : {"inc.txt", "lib/inc.txt", "lib/deeper/inc.txt"}) {
    SCOPED_TRACE(name);
    ScratchFolder dir;
    std::string file = dir.pathOf(name);
    FileWatch watch;
    ASSERT_TRUE(watch.watch({file})) << watch.failure();
    dir.write("unrelated.txt", "");
    dir.makeFolder("unrelated");
    EXPECT_EQ(waitForQuiet(watch), WatchWait::kTimedOut);
    // Its first missing folder made, then the file: each is a change once
    // the watch is asked again for the same file, as a new run asks it.
    while (!ScratchFolder::exists(file)) {
      std::filesystem::path missing = std::filesystem::u8path(file);
      while (!std::filesystem::exists(missing.parent_path())) missing = missing.parent_path();
      if (missing == std::filesystem::u8path(file)) {
        dir.write(name, "1\n");
      } else {
        std::filesystem::create_directory(missing);
      }
      EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
      ASSERT_TRUE(watch.watch({file})) << watch.failure();
    }
    dir.write(name, "2\n");
    EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
  }
}

TEST(FileWatch, TheSetAskedForLastIsWatched) {
  ScratchFolder dir;
  std::string a = dir.write("a.txt", "a");
  std::string b = dir.write("lib/b.txt", "b");
  FileWatch watch;
  ASSERT_TRUE(watch.watch({a})) << watch.failure();
  ASSERT_TRUE(watch.watch({b})) << watch.failure();
  dir.write("a.txt", "no longer watched");
  EXPECT_EQ(waitForQuiet(watch), WatchWait::kTimedOut);
  dir.write("lib/b.txt", "watched");
  EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
  // A change before the set is asked for again, to a file in it before and
  // after, still counts: it came while a run was reading the files.
  dir.write("lib/b.txt", "changed meanwhile");
  ASSERT_TRUE(watch.watch({a, b})) << watch.failure();
  EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
}

TEST(FileWatch, JapaneseNames) {
  ScratchFolder dir;
  std::string file = dir.write("ソフト/表.txt", "1\n");
  FileWatch watch;
  ASSERT_TRUE(watch.watch({cp932(file)})) << watch.failure();
  dir.write("ソフト/他.txt", "");
  EXPECT_EQ(waitForQuiet(watch), WatchWait::kTimedOut);
  renameOver(dir.write("ソフト/表.tmp", "2\n"), file);
  EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
}

#ifdef _WIN32
TEST(FileWatch, NamesCompareWithoutRegardToCase) {
  ScratchFolder dir;
  dir.write("Boot.txt", "1\n");
  FileWatch watch;
  ASSERT_TRUE(watch.watch({dir.pathOf("BOOT.TXT")})) << watch.failure();
  dir.write("Boot.txt", "2\n");
  EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
}
#else
// An editor that follows the link rewrites the file it leads to, which may
// lie in another folder.
TEST(FileWatch, ALinkIsWatchedAtItsEnd) {
  ScratchFolder dir;
  std::string target = dir.write("real/s.txt", "1\n");
  std::string link = dir.pathOf("s.txt");
  ASSERT_EQ(symlink("real/s.txt", link.c_str()), 0);
  FileWatch watch;
  ASSERT_TRUE(watch.watch({link})) << watch.failure();
  renameOver(dir.write("real/s.tmp", "2\n"), target);
  EXPECT_EQ(waitForChange(watch), WatchWait::kChanged);
}

TEST(FileWatch, AFolderThatMayNotBeReadIsAFailure) {
  ScratchFolder dir;
  std::string file = dir.write("closed/s.txt", "1\n");
  dir.share();
  chmod(dir.pathOf("closed").c_str(), 0);
  EXPECT_AS_ORDINARY_USER([&] {
    FileWatch watch;
    EXPECT_FALSE(watch.watch({file}));
    EXPECT_NE(watch.failure().find("closed"), std::string::npos) << watch.failure();
  });
}
#endif

}  // namespace
