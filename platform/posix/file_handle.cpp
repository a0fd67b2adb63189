#include "platform/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/file_names.h"
#include "platform/posix/follow_links.h"
#include "platform/removal_on_signal.h"

namespace {

constexpr size_t kSystemNameSize = kSystemPathSize;

bool isFile(const struct stat& st, FileIdentity file) {
  return st.st_dev == file.device && st.st_ino == file.inode;
}

// What the system's error number says of a failed write.
WriteFault faultOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return WriteFault::kNoSpace;
    case EROFS:
      return WriteFault::kReadOnlyFileSystem;
    case EACCES:
    case EPERM:
      return WriteFault::kPermission;
    case ENOENT:
    case ENOTDIR:
      return WriteFault::kMissingFolder;
    case EFBIG:
      return WriteFault::kTooLarge;
    case EISDIR:
      return WriteFault::kNotAFile;
    case ETXTBSY:
      return WriteFault::kInUse;
    case ENAMETOOLONG:
      return WriteFault::kBadName;
    default:
      return WriteFault::kOther;
  }
}

}  // namespace

FileHandle::~FileHandle() { close(); }

bool FileHandle::openReadFromDisk(const char* name) {
  close();
  resourcesFailed = false;
  char systemName[kSystemNameSize];
  if (!toSystemPath(name, systemName, sizeof systemName)) return false;
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below.
  int fd = ::open(systemName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    resourcesFailed = errno == EMFILE || errno == ENFILE || errno == ENOMEM;
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  handle = fd;
  held = FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}

bool FileHandle::createWrite(const char* name, const FileHandle* guard,
                             const FileIdentity* refused, int32_t count) {
  close();
  fault = WriteFault::kNone;
  char systemName[kSystemNameSize];
  if (!toSystemPath(name, systemName, sizeof systemName)) return failWith(WriteFault::kBadName);
  // Through a symbolic link the file it names gets the image, and the link
  // stays; a link to a file not yet there creates that file, as a link to
  // an existing one replaces it.
  if (!followLinks(systemName, sizeof systemName)) return failWith(faultOf(errno));
  if (namesNullDevice(name)) return openNullDevice(systemName);
  // An existing output is replaced only where it could be written in
  // place, and the new file keeps its permissions.
  struct stat existing;
  bool exists = stat(systemName, &existing) == 0;
  if (exists) {
    if (!S_ISREG(existing.st_mode)) return failWith(WriteFault::kNotAFile);
    if (access(systemName, W_OK) != 0) return failWith(faultOf(errno));
    if (guard != nullptr && guard->isOpen() && isFile(existing, guard->held)) {
      return failWith(WriteFault::kReadByConversion);
    }
    for (int32_t i = 0; i < count; ++i) {
      if (isFile(existing, refused[i])) return failWith(WriteFault::kReadByConversion);
    }
  }

  int fd = createTemporary(systemName);
  if (fd < 0) return false;
  if (exists) fchmod(fd, existing.st_mode & 07777);
  handle = fd;
  return true;
}

// Opened as it is, and checked once more once open: it must still be the
// null device, not a name that changed meanwhile.
bool FileHandle::openNullDevice(const char* systemName) {
  int fd = ::open(systemName, O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failWith(faultOf(errno));
  struct stat st;
  struct stat null;
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || stat("/dev/null", &null) != 0 ||
      st.st_rdev != null.st_rdev) {
    ::close(fd);
    return failWith(WriteFault::kNotAFile);
  }
  handle = fd;
  nullDevice = true;
  return true;
}

// A fresh name beside the target, created exclusively with mode 0666 so
// that the kernel applies the user's umask.
int FileHandle::createTemporary(const char* systemName) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  size_t n = std::strlen(systemName);
  const size_t kSuffixLength = 10;  // ".wl-" and six characters
  if (n + kSuffixLength + 1 > sizeof tempName) {
    fault = WriteFault::kBadName;
    return -1;
  }
  // The target's own name is cut, at a character boundary, where the suffix
  // would make it longer than one name may be.
  const char* slash = std::strrchr(systemName, '/');
  size_t nameStart = slash != nullptr ? static_cast<size_t>(slash + 1 - systemName) : 0;
  size_t keep = n;
  if (n - nameStart > NAME_MAX - kSuffixLength) {
    keep = nameStart + (NAME_MAX - kSuffixLength);
    while (keep > nameStart && (static_cast<unsigned char>(systemName[keep]) & 0xC0) == 0x80) {
      --keep;
    }
  }
  static uint32_t counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint32_t seed = static_cast<uint32_t>(getpid()) * 2654435761u ^
                    static_cast<uint32_t>(time(nullptr)) ^ (++counter * 40503u);
    std::memcpy(tempName, systemName, keep);
    std::memcpy(tempName + keep, ".wl-", 4);
    for (size_t i = 0; i < 6; ++i) {
      tempName[keep + 4 + i] = kDigits[seed % 36];
      seed = seed / 36 + (seed << 26);
    }
    tempName[keep + kSuffixLength] = '\0';
    removalSlot = removeOnSignal(tempName);
    int fd = ::open(tempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      std::memcpy(targetName, systemName, n + 1);
      return fd;
    }
    int error = errno;
    forgetOnSignal(removalSlot);
    removalSlot = -1;
    fault = faultOf(error);
    if (error != EEXIST) break;
  }
  tempName[0] = '\0';
  return -1;
}

int32_t FileHandle::read(void* buffer, int32_t count) {
  if (overlaid != nullptr) return readOverlaid(buffer, count);
  if (handle < 0 || count <= 0) return 0;
  char* at = static_cast<char*>(buffer);
  int32_t total = 0;
  while (total < count) {
    ssize_t r = ::read(handle, at + total, static_cast<size_t>(count - total));
    if (r < 0 && errno == EINTR) continue;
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
    if (w <= 0) return failWith(w < 0 ? faultOf(errno) : WriteFault::kOther);
    done += static_cast<int32_t>(w);
  }
  return true;
}

bool FileHandle::commit() {
  if (handle >= 0 && nullDevice) {
    close();
    return true;
  }
  if (handle < 0 || tempName[0] == '\0') return false;
  bool ok = fsync(handle) == 0 || failWith(faultOf(errno));
  ok = (::close(handle) == 0 || failWith(faultOf(errno))) && ok;
  handle = -1;
  if (ok) ok = rename(tempName, targetName) == 0 || failWith(faultOf(errno));
  if (!ok) unlink(tempName);
  forgetOnSignal(removalSlot);
  removalSlot = -1;
  tempName[0] = '\0';
  return ok;
}

int32_t FileHandle::size() const {
  if (overlaid != nullptr) return overlaidSize();
  if (handle < 0) return -1;
  struct stat st;
  if (fstat(handle, &st) != 0 || st.st_size > INT32_MAX) return -1;
  return static_cast<int32_t>(st.st_size);
}

void FileHandle::close() {
  overlaid.reset();
  if (handle >= 0) ::close(handle);
  handle = -1;
  nullDevice = false;
  if (tempName[0] != '\0') unlink(tempName);
  forgetOnSignal(removalSlot);
  removalSlot = -1;
  tempName[0] = '\0';
}
