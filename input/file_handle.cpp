/*
 * Wraps one descriptor for reading or writing, and keeps written data apart from its target until
 * it is complete. createWrite opens a temporary and stores its name and the target's, write fills
 * it, and commit renames it. Each open starts with close, which the destructor also calls and
 * which unlinks a temporary that is still pending. A set tempName is what marks a handle as
 * writing.
 */
#include "input/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

namespace {

constexpr size_t kSystemNameSize = PATH_MAX;

char* duplicate(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy != nullptr) std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

FileHandle::~FileHandle() { close(); }

bool FileHandle::openRead(const char* name) {
  close();
  char systemName[kSystemNameSize];
  if (!toSystemPath(name, systemName, sizeof systemName)) return false;
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below.
  int fd = ::open(systemName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  // Asks the open descriptor, not the name, so the answer is about the very file that will be
  // read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  handle = fd;
  return true;
}

bool FileHandle::holdsSameFileAs(const char* systemName) const {
  if (handle < 0) return false;
  struct stat held;
  struct stat other;
  // stat follows symbolic links, so a link to the held file matches as well. A target that does
  // not exist yet makes this false.
  if (fstat(handle, &held) != 0 || stat(systemName, &other) != 0) return false;
  return held.st_dev == other.st_dev && held.st_ino == other.st_ino;
}

bool FileHandle::createWrite(const char* name, const FileHandle* guard) {
  close();
  char systemName[kSystemNameSize];
  if (!toSystemPath(name, systemName, sizeof systemName)) return false;
  if (guard != nullptr && guard->holdsSameFileAs(systemName)) return false;
  // An existing output is replaced only where it could be written in
  // place, and the new file keeps its permissions.
  struct stat existing;
  bool exists = stat(systemName, &existing) == 0;
  if (exists && (!S_ISREG(existing.st_mode) || access(systemName, W_OK) != 0)) return false;

  static const char kSuffix[] = ".wl-XXXXXX";
  size_t n = std::strlen(systemName);
  // sizeof kSuffix includes the NUL, so the sum is all that temp must hold.
  if (n + sizeof kSuffix > kSystemNameSize) return false;
  char temp[kSystemNameSize];
  std::memcpy(temp, systemName, n);
  std::memcpy(temp + n, kSuffix, sizeof kSuffix);
  int fd = mkstemp(temp);
  if (fd < 0) return false;
  // mkstemp creates the file for its owner alone, so the mode is set in both cases. For a new file
  // a umask of 022 gives 0644.
  if (exists) {
    fchmod(fd, existing.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  tempName = duplicate(temp);
  targetName = duplicate(systemName);
  if (tempName == nullptr || targetName == nullptr) {
    handle = fd;
    close();
    return false;
  }
  handle = fd;
  return true;
}

int32_t FileHandle::read(void* buffer, int32_t count) {
  if (handle < 0 || count <= 0) return 0;
  char* at = static_cast<char*>(buffer);
  int32_t total = 0;
  while (total < count) {
    ssize_t r = ::read(handle, at + total, static_cast<size_t>(count - total));
    if (r < 0 && errno == EINTR) continue;
    // An error ends the loop like the end of the file, and the bytes read before it are still
    // counted.
    if (r <= 0) break;
    total += static_cast<int32_t>(r);
  }
  return total;
}

bool FileHandle::write(const void* buffer, int32_t count) {
  if (handle < 0) return false;
  const char* at = static_cast<const char*>(buffer);
  int32_t done = 0;
  while (done < count) {
    ssize_t w = ::write(handle, at + done, static_cast<size_t>(count - done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<int32_t>(w);
  }
  return true;
}

bool FileHandle::commit() {
  if (handle < 0 || tempName == nullptr) return false;
  // The data is flushed before the rename, so that the target's name does not come to stand for
  // contents not yet written out.
  bool ok = fsync(handle) == 0;
  ok = (::close(handle) == 0) && ok;
  // The number may soon belong to another file, so a later close() must not see it.
  handle = -1;
  if (ok) ok = rename(tempName, targetName) == 0;
  if (!ok) unlink(tempName);
  std::free(tempName);
  std::free(targetName);
  tempName = nullptr;
  targetName = nullptr;
  return ok;
}

int32_t FileHandle::size() const {
  if (handle < 0) return -1;
  struct stat st;
  if (fstat(handle, &st) != 0 || st.st_size > INT32_MAX) return -1;
  return static_cast<int32_t>(st.st_size);
}

void FileHandle::close() {
  if (handle >= 0) ::close(handle);
  handle = -1;
  // commit has cleared tempName by the time it returns, so a committed file is not touched.
  // Clearing everything below makes repeated calls harmless.
  if (tempName != nullptr) unlink(tempName);
  std::free(tempName);
  std::free(targetName);
  tempName = nullptr;
  targetName = nullptr;
}
