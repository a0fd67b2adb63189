// One open file of the operating system. Names are code page 932 texts; the
// platform turns them into the system's names.
//
// Reading opens regular files only: a folder, a device or a pipe is refused,
// so that reading a file whole can never hang or flood memory. Writing
// goes to a temporary file beside the target, which commit() renames over
// the target; a handle closed without commit() removes its temporary, so a
// failed write never leaves a partial file or touches an earlier one, and
// a signal that ends the process meanwhile removes it too
// (platform/removal_on_signal.h).
//
// A file that the overlay holds (platform/file_overlay.h) is read from
// there instead of the disk.
#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/write_fault.h"

#ifdef _WIN32
// A HANDLE of Windows (null when no file is held) and names in UTF-16, the
// form of the W functions.
using SystemFile = void*;
constexpr SystemFile kNoSystemFile = nullptr;
using SystemNameChar = wchar_t;
constexpr int kSystemPathSize = 4096;
#else
using SystemFile = int;
constexpr SystemFile kNoSystemFile = -1;
using SystemNameChar = char;
constexpr int kSystemPathSize = PATH_MAX;
#endif

// Which file a handle holds, whatever name reached it: on Linux its device
// and inode, on Windows its volume serial number and file index.
struct FileIdentity {
  uint64_t device;
  uint64_t inode;
};

inline bool operator==(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode;
}

class FileHandle {
 public:
  FileHandle() { tempName[0] = 0; }
  virtual ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // The overlay's text when it holds the file, else the disk's file.
  bool openRead(const char* name);
  // The disk's file alone, past the overlay.
  bool openReadFromDisk(const char* name);
  // After a failed openRead: true when the system ran out of memory or file
  // descriptors, so that the file may well be there; false when it is
  // missing or no regular file.
  bool outOfResources() const { return resourcesFailed; }
  // The file held since openRead.
  FileIdentity identity() const { return held; }
  // Fails when the target is the file held open by guard or one of the
  // count files of refused (same device and inode, or volume and file
  // index: whatever the spelling),
  // when the target exists and is not a regular file, when its symbolic
  // links loop, or when the temporary can't be created. On Linux a target
  // that is a symbolic link is written through, also when the file it names
  // does not exist yet; on Windows, where moving a file over a name replaces
  // whatever the name is, the written file takes the link's place.
  // The null device (platform/file_names.h) is written directly, with no
  // temporary, and commit() only closes it.
  bool createWrite(const char* name, const FileHandle* guard = nullptr,
                   const FileIdentity* refused = nullptr, int32_t count = 0);
  // Bytes read, up to count; fewer only at the end of the file or on failure.
  int32_t read(void* buffer, int32_t count);
  bool write(const void* buffer, int32_t count);
  // Puts a written file in place of its target.
  bool commit();
  // Why the last createWrite, write or commit failed.
  WriteFault writeFault() const { return fault; }
  // The file's length; -1 when no file is held or it is 2^31 bytes or more.
  int32_t size() const;
  void close();
  bool isOpen() const { return handle != kNoSystemFile || overlaid != nullptr; }

 private:
  SystemFile createTemporary(const SystemNameChar* systemName);
  bool openNullDevice(const SystemNameChar* systemName);
  // The overlay's side (platform/file_overlay.cpp).
  void holdOverlaid(std::shared_ptr<const std::string> text, FileIdentity identity);
  int32_t readOverlaid(void* buffer, int32_t count);
  int32_t overlaidSize() const;
  bool failWith(WriteFault why) {
    fault = why;
    return false;
  }

  SystemFile handle = kNoSystemFile;
  bool resourcesFailed = false;
  WriteFault fault = WriteFault::kNone;
  FileIdentity held = {};
  // The overlay's text that stands in for the file, and how much of it was read.
  std::shared_ptr<const std::string> overlaid;
  size_t overlaidAt = 0;
  int removalSlot = -1;  // of the temporary, while there is one
  bool nullDevice = false;  // written directly: the null device
  // Not cleared: only the first character of tempName is read before the
  // names are written (by createWrite), and every reader's handle would
  // otherwise fill its pages with zeros at start.
  SystemNameChar tempName[kSystemPathSize];    // system name of the temporary of createWrite
  SystemNameChar targetName[kSystemPathSize];  // system name it is renamed to on commit
};
