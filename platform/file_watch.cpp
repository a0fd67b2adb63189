/*
 * Finds a path's last separator in one pass, then cuts folder and name around it.
 */
#include "platform/file_watch.h"

#include "platform/codepage.h"

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDrive(const std::string& text) {
  return text.size() == 2 && text[1] == ':' &&
         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

}  // namespace

bool placeOf(const std::string& path, WatchedPlace& place) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < path.size();) {
    int n = cp932CharacterLength(path.c_str() + i);
    // A zero length would leave i unmoved and loop for ever.
    if (n == 0) break;
    if (n == 1 && isSeparator(path[i])) last = i;
    i += static_cast<size_t>(n);
  }
  if (last == std::string::npos) {
    if (path.empty()) return false;
    place.folder = ".";
    place.name = path;
    return true;
  }
  if (last + 1 >= path.size()) return false;
  std::string before = path.substr(0, last);
  // "C:\a.txt" gives "C:\", as a bare "C:" would mean the drive's current folder; "/a" gives "/",
  // not "".
  place.folder = before.empty() || isDrive(before) ? path.substr(0, last + 1) : before;
  place.name = path.substr(last + 1);
  return true;
}
