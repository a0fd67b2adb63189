// FileHandle on Windows: the W functions on the name converted from code
// page 932, "\" and "/" both separating.
//
// Reading opens disk files only: a device (NUL, CON, COM1, whatever folder
// or extension it is written with), a pipe or a folder is refused. The
// script is shared for reading only while it is held, so nobody can change
// it under the conversion. The guard compares volume serial numbers and file
// indexes, which name one file whatever path reaches it.
//
// Writing goes to a temporary beside the target, flushed to the disk and
// then moved over the target. Windows can't move a file over one that
// another program holds open (a viewer showing the old image, say); when
// that program lets others write it, the finished image is copied into the
// target in place instead, its room reserved first so that a full disk
// fails before the old image is touched. When it does not, the commit fails
// and the old image stays as it was.
#include "platform/file_handle.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/file_names.h"
#include "platform/removal_on_signal.h"
#include "platform/windows/wide_text.h"

namespace {

constexpr size_t kSystemNameSize = kSystemPathSize;
// One name in a folder holds 255 UTF-16 units; where the disk is a Linux
// one under Wine, 255 bytes of UTF-8 as well.
constexpr size_t kMaxNameLength = 255;

HANDLE asHandle(SystemFile file) { return static_cast<HANDLE>(file); }

size_t utf8Length(const wchar_t* text, size_t length) {
  if (length == 0) return 0;
  int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr,
                              nullptr);
  return n > 0 ? static_cast<size_t>(n) : length * 3;
}

bool wideName(const char* name, wchar_t* out, size_t size) {
  std::wstring wide;
  if (!toWidePath(name, wide) || wide.size() >= size) return false;
  std::memcpy(out, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  return true;
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// The errors of an open that say the system ran short, not that the file
// is missing or no file.
bool isOutOfResources(DWORD error) {
  return error == ERROR_TOO_MANY_OPEN_FILES || error == ERROR_NOT_ENOUGH_MEMORY ||
         error == ERROR_OUTOFMEMORY || error == ERROR_NO_SYSTEM_RESOURCES;
}

// What the system's error code says of a failed write.
WriteFault faultOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return WriteFault::kNoSpace;
    case ERROR_WRITE_PROTECT:
      return WriteFault::kReadOnlyFileSystem;
    case ERROR_ACCESS_DENIED:
      return WriteFault::kPermission;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_DIRECTORY:
      return WriteFault::kMissingFolder;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return WriteFault::kInUse;
    case ERROR_FILE_TOO_LARGE:
      return WriteFault::kTooLarge;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME:
      return WriteFault::kBadName;
    default:
      return WriteFault::kOther;
  }
}

bool isDiskFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Opens a name to look at what it is, without reading or writing it, and
// whoever else holds it.
HANDLE openToInspect(const wchar_t* name) {
  return CreateFileW(name, FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool writeAll(HANDLE file, const void* buffer, DWORD count) {
  const char* at = static_cast<const char*>(buffer);
  DWORD done = 0;
  while (done < count) {
    DWORD written = 0;
    if (!WriteFile(file, at + done, count - done, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

bool seek(HANDLE file, LONGLONG position) {
  LARGE_INTEGER to;
  to.QuadPart = position;
  return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

// The finished temporary's bytes copied over the target's, for a target
// that can't be replaced because another program holds it open.
bool copyInPlace(const wchar_t* tempName, const wchar_t* targetName) {
  HANDLE in = CreateFileW(tempName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  HANDLE out = CreateFileW(targetName, GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = out != INVALID_HANDLE_VALUE && isDiskFile(out);
  LARGE_INTEGER newSize{};
  LARGE_INTEGER oldSize{};
  ok = ok && GetFileSizeEx(in, &newSize) && GetFileSizeEx(out, &oldSize);
  // The room for a longer image first: without it nothing has changed yet.
  if (ok && newSize.QuadPart > oldSize.QuadPart) {
    ok = seek(out, newSize.QuadPart) && SetEndOfFile(out) && seek(out, 0);
  }
  char buffer[65536];
  while (ok) {
    DWORD got = 0;
    if (!ReadFile(in, buffer, sizeof buffer, &got, nullptr)) ok = false;
    if (!ok || got == 0) break;
    ok = writeAll(out, buffer, got);
  }
  ok = ok && SetEndOfFile(out) && FlushFileBuffers(out);
  if (out != INVALID_HANDLE_VALUE) ok = CloseHandle(out) && ok;
  CloseHandle(in);
  return ok;
}

}  // namespace

FileHandle::~FileHandle() { close(); }

bool FileHandle::openReadFromDisk(const char* name) {
  close();
  resourcesFailed = false;
  wchar_t systemName[kSystemNameSize];
  // A stream of a file is no script, whatever it holds.
  if (namesDataStream(name) || !wideName(name, systemName, kSystemNameSize)) return false;
  HANDLE file = CreateFileW(systemName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    resourcesFailed = isOutOfResources(GetLastError());
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!isDiskFile(file) || !GetFileInformationByHandle(file, &info)) {
    CloseHandle(file);
    return false;
  }
  handle = file;
  held = identityOf(info);
  return true;
}

// A link named as the target is replaced by the image, like a file: moving
// a file over a name replaces whatever the name is. A stream of a file is
// refused: it would hide the output inside another file.
bool FileHandle::createWrite(const char* name, const FileHandle* guard,
                             const FileIdentity* refused, int32_t count) {
  close();
  fault = WriteFault::kNone;
  if (namesDataStream(name)) return failWith(WriteFault::kDataStream);
  wchar_t systemName[kSystemNameSize];
  if (!wideName(name, systemName, kSystemNameSize)) return failWith(WriteFault::kBadName);
  if (namesNullDevice(name)) return openNullDevice(systemName);
  // An existing output is replaced only where it could be written in place.
  // A name that can't even be looked at is refused too: CON, for one, opens
  // only as the console.
  HANDLE existing = openToInspect(systemName);
  if (existing == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return failWith(faultOf(error));
  } else {
    BY_HANDLE_FILE_INFORMATION info;
    bool diskFile = isDiskFile(existing) && GetFileInformationByHandle(existing, &info);
    CloseHandle(existing);
    if (!diskFile) return failWith(WriteFault::kNotAFile);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      return failWith(WriteFault::kPermission);
    }
    FileIdentity target = identityOf(info);
    if (guard != nullptr && guard->isOpen() && target == guard->held) {
      return failWith(WriteFault::kReadByConversion);
    }
    for (int32_t i = 0; i < count; ++i) {
      if (target == refused[i]) return failWith(WriteFault::kReadByConversion);
    }
  }
  SystemFile file = createTemporary(systemName);
  if (file == kNoSystemFile) return false;
  handle = file;
  return true;
}

// Opened as it is: a character device, which NUL is, and nothing else.
bool FileHandle::openNullDevice(const wchar_t* systemName) {
  HANDLE file = CreateFileW(systemName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failWith(faultOf(GetLastError()));
  if (GetFileType(file) != FILE_TYPE_CHAR) {
    CloseHandle(file);
    return failWith(WriteFault::kNotAFile);
  }
  handle = file;
  nullDevice = true;
  return true;
}

// A fresh name beside the target, created exclusively. The target's own
// name is cut, at a character boundary, where the suffix would make it
// longer than one name may be, in UTF-16 units or in bytes of UTF-8.
SystemFile FileHandle::createTemporary(const wchar_t* systemName) {
  static const wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
  size_t n = std::wcslen(systemName);
  const size_t kSuffixLength = 10;  // ".wl-" and six characters
  if (n + kSuffixLength + 1 > kSystemNameSize) {
    fault = WriteFault::kBadName;
    return kNoSystemFile;
  }
  const wchar_t* slash = std::wcsrchr(systemName, L'\\');
  size_t nameStart = slash != nullptr ? static_cast<size_t>(slash + 1 - systemName) : 0;
  const size_t kRoom = kMaxNameLength - kSuffixLength;
  size_t keep = n;
  while (keep > nameStart && (keep - nameStart > kRoom ||
                              utf8Length(systemName + nameStart, keep - nameStart) > kRoom)) {
    --keep;
    if (keep > nameStart && IS_LOW_SURROGATE(systemName[keep])) --keep;
  }
  static uint32_t counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint32_t seed = static_cast<uint32_t>(GetCurrentProcessId()) * 2654435761u ^
                    static_cast<uint32_t>(GetTickCount64()) ^ (++counter * 40503u);
    std::memcpy(tempName, systemName, keep * sizeof(wchar_t));
    std::memcpy(tempName + keep, L".wl-", 4 * sizeof(wchar_t));
    for (size_t i = 0; i < 6; ++i) {
      tempName[keep + 4 + i] = kDigits[seed % 36];
      seed = seed / 36 + (seed << 26);
    }
    tempName[keep + kSuffixLength] = L'\0';
    // Shared for deletion only, so that the console's handler can delete it
    // (platform/removal_on_signal.h).
    removalSlot = removeOnSignal(tempName);
    HANDLE file = CreateFileW(tempName, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK) {
      std::memcpy(targetName, systemName, (n + 1) * sizeof(wchar_t));
      return file;
    }
    forgetOnSignal(removalSlot);
    removalSlot = -1;
    // A name that is a device in every folder is no temporary file.
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      fault = WriteFault::kNotAFile;
      break;
    }
    fault = faultOf(error);
    if (error != ERROR_FILE_EXISTS) break;
  }
  tempName[0] = L'\0';
  return kNoSystemFile;
}

int32_t FileHandle::read(void* buffer, int32_t count) {
  if (overlaid != nullptr) return readOverlaid(buffer, count);
  if (handle == kNoSystemFile || count <= 0) return 0;
  char* at = static_cast<char*>(buffer);
  int32_t total = 0;
  while (total < count) {
    DWORD got = 0;
    if (!ReadFile(asHandle(handle), at + total, static_cast<DWORD>(count - total), &got, nullptr) ||
        got == 0) {
      break;
    }
    total += static_cast<int32_t>(got);
  }
  return total;
}

bool FileHandle::write(const void* buffer, int32_t count) {
  if (handle == kNoSystemFile) return false;
  return count <= 0 || writeAll(asHandle(handle), buffer, static_cast<DWORD>(count)) ||
         failWith(faultOf(GetLastError()));
}

bool FileHandle::commit() {
  if (handle != kNoSystemFile && nullDevice) {
    close();
    return true;
  }
  if (handle == kNoSystemFile || tempName[0] == L'\0') return false;
  bool ok = FlushFileBuffers(asHandle(handle)) != 0 || failWith(faultOf(GetLastError()));
  ok = (CloseHandle(asHandle(handle)) || failWith(faultOf(GetLastError()))) && ok;
  handle = kNoSystemFile;
  if (ok) {
    ok = MoveFileExW(tempName, targetName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
      DWORD error = GetLastError();
      bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
      ok = held && copyInPlace(tempName, targetName);
      if (!ok) failWith(faultOf(held ? GetLastError() : error));
      DeleteFileW(tempName);
    }
  } else {
    DeleteFileW(tempName);
  }
  forgetOnSignal(removalSlot);
  removalSlot = -1;
  tempName[0] = L'\0';
  return ok;
}

int32_t FileHandle::size() const {
  if (overlaid != nullptr) return overlaidSize();
  if (handle == kNoSystemFile) return -1;
  LARGE_INTEGER length;
  if (!GetFileSizeEx(asHandle(handle), &length) || length.QuadPart > INT32_MAX) return -1;
  return static_cast<int32_t>(length.QuadPart);
}

void FileHandle::close() {
  overlaid.reset();
  if (handle != kNoSystemFile) CloseHandle(asHandle(handle));
  handle = kNoSystemFile;
  nullDevice = false;
  if (tempName[0] != L'\0') DeleteFileW(tempName);
  forgetOnSignal(removalSlot);
  removalSlot = -1;
  tempName[0] = L'\0';
}
