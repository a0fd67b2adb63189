// Paths from the system made absolute: joined to the working folder, "."
// and ".." taken out as written, symbolic links left as they were named.
#include "platform/system_path.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <string>

#include "tests/support/scratch_folder.h"

namespace {

#ifdef _WIN32
// A path with every "/" as the "\" that Windows gives back.
std::string backslashes(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// Both separators, a drive-relative and a rooted path on the working
// folder's drive, other drives and UNC paths, ".." stopping at a root. (A
// rooted path begins with "\\" here: Wine takes one that begins with "/"
// for a Unix path, on its drive Z:.)
TEST(AbsoluteSystemPath, JoinsAndTidiesAsWritten) {
  ScratchFolder folder;
  std::string work = backslashes(folder.makeFolder("work"));  // ends in "\"
  WorkingFolder in(work);
  std::string drive = work.substr(0, 2);  // "C:", say
  std::string otherCase = drive;
  otherCase[0] = static_cast<char>(otherCase[0] ^ 0x20);
  struct {
    std::string path;
    std::string absolute;
  } const cases[] = {
      {"x.txt", work + "x.txt"},
      {"./sub/../x.txt", work + "x.txt"},
      {"..\\x.txt", backslashes(folder.pathOf("x.txt"))},
      {"sub//x.txt", work + "sub\\x.txt"},
      {"sub\\/x.txt", work + "sub\\x.txt"},
      {"sub/", work + "sub\\"},
      {".", work.substr(0, work.size() - 1)},
      {otherCase + "x.txt", work + "x.txt"},  // drive-relative, in the working folder
      {"\\a\\.\\b", drive + "\\a\\b"},  // rooted, on the working folder's drive
      {"\\a/b\\../../..\\..", drive + "\\"},
      {"Q:\\a\\..\\..\\b", "Q:\\b"},
      {"q:/a/./b//c", "q:\\a\\b\\c"},
      {"\\\\server\\share\\a\\..\\..\\x", "\\\\server\\share\\x"},
      {"//server/share/x", "\\\\server\\share\\x"},
  };
  for (const auto& c : cases) {
    std::string absolute;
    EXPECT_TRUE(absoluteSystemPath(c.path.c_str(), absolute)) << c.path;
    EXPECT_EQ(absolute, c.absolute) << c.path;
  }
  std::string absolute;
  EXPECT_FALSE(absoluteSystemPath("", absolute));
}
#else
TEST(AbsoluteSystemPath, JoinsAndTidiesAsWritten) {
  ScratchFolder folder;
  std::string work = folder.makeFolder("work");  // ends in "/"
  std::string elsewhere = folder.makeFolder("elsewhere");
  ASSERT_EQ(symlink(elsewhere.c_str(), (work + "link").c_str()), 0);
  WorkingFolder in(work);
  struct {
    const char* path;
    std::string absolute;
  } const cases[] = {
      {"x.txt", work + "x.txt"},
      {"./sub/../x.txt", work + "x.txt"},
      {"../x.txt", folder.pathOf("x.txt")},
      {"sub//x.txt", work + "sub/x.txt"},
      {"sub/", work + "sub/"},
      {".", work.substr(0, work.size() - 1)},
      // A link is kept, and ".." after it goes back up the name as written.
      {"link/x.txt", work + "link/x.txt"},
      {"link/../x.txt", work + "x.txt"},
      {"/a/./b//c", "/a/b/c"},
      {"/a/b/../../../..", "/"},
      {"/", "/"},
  };
  for (const auto& c : cases) {
    std::string absolute;
    EXPECT_TRUE(absoluteSystemPath(c.path, absolute)) << c.path;
    EXPECT_EQ(absolute, c.absolute) << c.path;
  }
  std::string absolute;
  EXPECT_FALSE(absoluteSystemPath("", absolute));
}

// Where the working folder is gone, a relative path names nothing. (Windows
// keeps a working folder from being removed.)
TEST(AbsoluteSystemPath, RefusesARelativePathWithoutAWorkingFolder) {
  ScratchFolder folder;
  std::string gone = folder.makeFolder("gone");
  WorkingFolder in(gone);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  std::string absolute;
  EXPECT_FALSE(absoluteSystemPath("x.txt", absolute));
  EXPECT_TRUE(absoluteSystemPath("/tmp/x.txt", absolute));
  EXPECT_EQ(absolute, "/tmp/x.txt");
}
#endif

}  // namespace
