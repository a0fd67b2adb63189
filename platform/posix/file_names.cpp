// Names as Linux takes them: "\" is turned into "/" by the program, ":" is
// a character like any other, and names compare byte for byte.
#include "platform/file_names.h"

#include <limits.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/codepage.h"
#include "platform/posix/follow_links.h"
#include "platform/system_path.h"
#include "platform/write_target.h"

const char kFolderSeparators[] = "\\/";

bool namesDataStream(const char* /*path*/) { return false; }

bool namesNullDevice(const char* name) {
  char system[PATH_MAX];
  struct stat st;
  struct stat null;
  return toSystemPath(name, system, sizeof system) && stat(system, &st) == 0 &&
         S_ISCHR(st.st_mode) && stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         st.st_rdev == null.st_rdev;
}

namespace {

WriteTarget::Node nodeOf(const char* systemName) {
  WriteTarget::Node node;
  struct stat st;
  if (stat(systemName, &st) != 0) return node;
  node.known = true;
  node.device = static_cast<uint64_t>(st.st_dev);
  node.index = static_cast<uint64_t>(st.st_ino);
  return node;
}

}  // namespace

// The writer writes through symbolic links, so the name looked up is the
// one at their end; its folder is whatever the system makes of the text
// before its last "/" ("a/.." included).
void lookUpWriteTarget(const char* name, WriteTarget& target) {
  target = WriteTarget{};
  char system[PATH_MAX];
  if (!toSystemPath(name, system, sizeof system) || !followLinks(system, sizeof system)) {
    target.absolute = name;
    return;
  }
  if (!absoluteSystemPath(system, target.absolute)) target.absolute = system;
  target.file = nodeOf(system);
  const char* slash = std::strrchr(system, '/');
  if (slash == nullptr) {
    target.folder = nodeOf(".");
    target.name = system;
    return;
  }
  target.name = slash + 1;
  std::string folder(system, static_cast<size_t>(slash - system));
  target.folder = nodeOf(folder.empty() ? "/" : folder.c_str());
}

bool sameNameInFolder(const std::string& a, const std::string& b) { return a == b; }
