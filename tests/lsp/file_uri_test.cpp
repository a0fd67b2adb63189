// File URIs to the system's paths and back, with Linux's paths and with
// Windows' (drives, UNC paths), on every system.
#include <gtest/gtest.h>

#include <string>

#include "lsp/file_uri.h"

namespace {

struct UriCase {
  const char* uri;
  bool windows;
  const char* path;
};

// Both ways: the URI the server makes of the path is the one given.
const UriCase kBothWays[] = {
    {"file:///work/rom/main.txt", false, "/work/rom/main.txt"},
    {"file:///work/a%20b/%E8%A1%A8%25.txt", false, "/work/a b/\xE8\xA1\xA8%.txt"},
    {"file:///work/x%3Ay%23z%3F.txt", false, "/work/x:y#z?.txt"},
    {"file:///C:/rom/main.txt", true, "C:\\rom\\main.txt"},
    {"file:///C:/a%20b/%E8%A1%A8.txt", true, "C:\\a b\\\xE8\xA1\xA8.txt"},
    {"file://server/share/rom/a.txt", true, "\\\\server\\share\\rom\\a.txt"},
};

TEST(FileUri, BothWays) {
  for (const UriCase& c : kBothWays) {
    std::string path;
    EXPECT_TRUE(uriToPath(c.uri, c.windows, path)) << c.uri;
    EXPECT_EQ(path, c.path) << c.uri;
    EXPECT_EQ(pathToUri(c.path, c.windows), c.uri) << c.path;
  }
}

// What clients also send: an encoded colon and a drive in lower case (VS
// Code), "localhost", a scheme in capitals, a query or a fragment.
TEST(FileUri, OtherSpellings) {
  const UriCase cases[] = {
      {"file:///c%3A/rom/main.txt", true, "c:\\rom\\main.txt"},
      {"file:///C%3a/rom/main.txt", true, "C:\\rom\\main.txt"},
      {"file://localhost/work/a.txt", false, "/work/a.txt"},
      {"FILE:///work/a.txt", false, "/work/a.txt"},
      {"file:/work/a.txt", false, "/work/a.txt"},
      {"file:///work/a.txt?x=1#top", false, "/work/a.txt"},
      {"file:///rooted/a.txt", true, "\\rooted\\a.txt"},
  };
  for (const UriCase& c : cases) {
    std::string path;
    EXPECT_TRUE(uriToPath(c.uri, c.windows, path)) << c.uri;
    EXPECT_EQ(path, c.path) << c.uri;
  }
}

TEST(FileUri, RefusesWhatNamesNoFileHere) {
  for (const char* uri : {"untitled:Untitled-1", "http://host/a.txt", "file://server/share/a.txt",
                          "file:///a%2", "file:///a%zz", "file:///a%00b", "file:", "file://"}) {
    std::string path = "unchanged";
    EXPECT_FALSE(uriToPath(uri, false, path)) << uri;
  }
  std::string path;
  EXPECT_FALSE(uriToPath("file:///a%2", true, path));
}

}  // namespace
