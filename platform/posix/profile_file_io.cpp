// Loading and saving a settings file with POSIX file I/O; the rules of the
// text itself are in profile_file.cpp, the same on every system.
#include "platform/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/removal_on_signal.h"

namespace {

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

// Opens a new temporary beside target; its name is target's with a suffix
// unique to this process and call. A signal that ends the process removes
// it until removalSlot is forgotten.
int createTemporary(const std::string& target, mode_t mode, std::string& tempName,
                    int& removalSlot) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    removalSlot = removeOnSignal(tempName.c_str());
    int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    int error = errno;
    forgetOnSignal(removalSlot);
    removalSlot = -1;
    if (error != EEXIST) {
      errno = error;  // the caller tells a folder that refuses new files by it
      return -1;
    }
  }
  return -1;
}

// Rewrites the file target itself with bytes: the room for them is taken
// first, so a full disk fails before any byte of the old file changes;
// then the text is written whole from the start, the rest cut off, and
// the file flushed to the disk.
bool rewriteInPlace(const std::string& target, const std::string& bytes) {
  int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  auto size = static_cast<off_t>(bytes.size());
  if (ok && size > st.st_size) ok = posix_fallocate(fd, 0, size) == 0;
  ok = ok && writeAll(fd, bytes) && ftruncate(fd, size) == 0 && fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

void syncFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

}  // namespace

bool ProfileFile::load(const char* systemPath) {
  *this = ProfileFile();
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below.
  int fd = ::open(systemPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    replaceable_ = errno == ENOENT;
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<unsigned long long>(st.st_size) <= kMaxProfileFileSize;
  std::string bytes;
  char buffer[4096];
  while (ok) {
    ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;
    if (r <= 0) break;
    bytes.append(buffer, static_cast<size_t>(r));
    if (bytes.size() > kMaxProfileFileSize) ok = false;  // it grew while being read
  }
  ::close(fd);
  return ok && takeFileBytes(bytes);
}

bool ProfileFile::save(const char* systemPath) const {
  if (!replaceable_) return false;
  // Through a symbolic link the file it names is replaced, not the link.
  std::string target = systemPath;
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(target.c_str(), nullptr);
    if (real == nullptr) return false;
    target = real;
    std::free(real);
  }
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists && (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0)) return false;

  const std::string bytes = fileBytes();
  std::string tempName;
  int removalSlot = -1;
  int fd = createTemporary(target, exists ? 0600 : 0666, tempName, removalSlot);
  // A folder that takes no new files may still hold a file the user may
  // write: what was set is kept by rewriting that file itself.
  if (fd < 0) return exists && (errno == EACCES || errno == EPERM) && rewriteInPlace(target, bytes);
  bool ok = writeAll(fd, bytes);
  if (ok && exists) ok = fchmod(fd, st.st_mode & 07777) == 0;
  if (ok) ok = fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = rename(tempName.c_str(), target.c_str()) == 0;
  if (!ok) unlink(tempName.c_str());
  forgetOnSignal(removalSlot);
  if (!ok) return false;
  syncFolderOf(target);
  return true;
}
