// The title of a file as the settings dialog shows the editor's name.
#include "platform/file_title.h"

#include <gtest/gtest.h>

namespace {

// The title's buffer holds the name and its terminator; when it is too
// small the size it would need comes back and the buffer stays as it was.
TEST(FileTitle, FitsTheBufferOrSaysWhatItNeeds) {
  struct Case {
    const char* path;
    int32_t size;
    int32_t result;
    const char* title;  // what the buffer holds afterwards
  };
  const Case cases[] = {
      {"/a/bcd", 4, 0, "bcd"},
      {"/a/bcd", 3, 4, "old"},
      {"bcd", 4, 0, "bcd"},
      {"", 8, kFileTitleNoName, "old"},
      {"/a/", 8, kFileTitleNoName, "old"},
      {"/a/b\203", 8, 0, "b"},  // a lead byte at the very end ends the path
      {"C:\\x\\\203\\.exe", 8, 0, "\203\\.exe"},  // ソ.exe
  };
  for (const Case& c : cases) {
    char title[8] = "old";
    EXPECT_EQ(fileTitle(c.path, title, c.size), c.result) << c.path;
    EXPECT_STREQ(title, c.title) << c.path;
  }
}

}  // namespace
