// Paths from the system made absolute: joined to the working folder, "."
// and ".." taken out as written, symbolic links left as they were named.
#include "platform/system_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/platform/scratch_folder.h"

namespace {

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

// Where the working folder is gone, a relative path names nothing.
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

}  // namespace
