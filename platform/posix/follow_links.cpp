#include "platform/posix/follow_links.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kMaxLinkHops = 40;  // as many as the system follows in one name

bool failWith(int error) {
  errno = error;
  return false;
}

}  // namespace

bool followLinks(char* name, size_t size) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    char target[PATH_MAX];
    ssize_t n = readlink(name, target, sizeof target);
    if (n < 0) return true;  // no link: the name itself
    size_t length = static_cast<size_t>(n);
    if (length >= sizeof target) return failWith(ENAMETOOLONG);
    target[length] = '\0';
    const char* slash = std::strrchr(name, '/');
    size_t keep = target[0] != '/' && slash != nullptr ? static_cast<size_t>(slash + 1 - name) : 0;
    if (keep + length + 1 > size) return failWith(ENAMETOOLONG);
    std::memcpy(name + keep, target, length + 1);
  }
  return failWith(ELOOP);
}
