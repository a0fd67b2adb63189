// The path is taken apart at its separators and put together again, one
// name at a time: "." is dropped, ".." drops the name before it (and at the
// root stays at the root, as the system does). A trailing "/" is kept,
// since it says that the path must be a folder.
#include "platform/system_path.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool workingFolder(std::string& out) {
  char* folder = getcwd(nullptr, 0);
  if (folder == nullptr) return false;
  out = folder;
  std::free(folder);
  return out[0] == '/';
}

}  // namespace

bool isRelativeSystemPath(const char* path) { return path[0] != '/'; }

bool absoluteSystemFolder(const char* path, std::string& out) {
  if (!absoluteSystemPath(path, out)) return false;
  if (out.back() != '/') out += '/';
  return true;
}

bool absoluteSystemPath(const char* path, std::string& out) {
  out.clear();
  if (path[0] == '\0') return false;
  std::string joined;
  if (path[0] != '/') {
    if (!workingFolder(joined)) return false;
    joined += '/';
  }
  joined += path;

  out = "/";
  size_t at = 0;
  while (at < joined.size()) {
    size_t end = joined.find('/', at);
    if (end == std::string::npos) end = joined.size();
    size_t length = end - at;
    if (length == 2 && joined.compare(at, 2, "..") == 0) {
      if (out.size() > 1) out.erase(out.rfind('/', out.size() - 2) + 1);
    } else if (length > 0 && !(length == 1 && joined[at] == '.')) {
      out.append(joined, at, length);
      out += '/';
    }
    at = end + 1;
  }
  if (out.size() > 1 && joined.back() != '/') out.pop_back();
  return true;
}

bool comparableSystemPath(const char* path, std::string& out) {
  return absoluteSystemPath(path, out);
}
