// One open file of the operating system. Names are code page 932 texts; the
// platform turns them into the system's names.
//
// Reading opens regular files only: a folder, a device or a pipe is refused,
// so a script can never hang the conversion or flood its memory. Writing
// goes to a temporary file beside the target, which commit() renames over
// the target; a handle closed without commit() removes its temporary, so a
// failed write never leaves a partial file or touches an earlier one.
#pragma once
#include <climits>
#include <cstdint>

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

class FileHandle {
 public:
  FileHandle() = default;
  virtual ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool openRead(const char* name);
  // Fails when the target names the file held open by guard (same device and
  // inode, or volume and file index: whatever the spelling), when the target
  // exists and is not a regular file, or when the temporary can't be created.
  bool createWrite(const char* name, const FileHandle* guard = nullptr);
  // Bytes read, up to count; fewer only at the end of the file or on failure.
  int32_t read(void* buffer, int32_t count);
  bool write(const void* buffer, int32_t count);
  // Puts a written file in place of its target.
  bool commit();
  // The file's length; -1 when no file is held or it is 2^31 bytes or more.
  int32_t size() const;
  void close();
  bool isOpen() const { return handle != kNoSystemFile; }

 private:
  bool holdsSameFileAs(const SystemNameChar* systemName) const;
  SystemFile createTemporary(const SystemNameChar* systemName);

  SystemFile handle = kNoSystemFile;
  SystemNameChar tempName[kSystemPathSize] = {};    // system name of the temporary of createWrite
  SystemNameChar targetName[kSystemPathSize] = {};  // system name it is renamed to on commit
};
