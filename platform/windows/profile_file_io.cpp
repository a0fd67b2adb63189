// Loading and saving a settings file with Windows file I/O, by the same
// rules as on Linux; the rules of the text itself are in profile_file.cpp.
// Names arrive in UTF-8 and go to the W functions as UTF-16.
#include "platform/profile_file.h"

#include <windows.h>

#include <string>

#include "platform/removal_on_signal.h"
#include "platform/windows/wide_text.h"

namespace {

bool writeAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(bytes.size() - done);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// Opens a new temporary beside target; its name is target's with a suffix
// unique to this process and call. The console's handler deletes it should
// the process be ended (platform/removal_on_signal.h) until removalSlot is
// forgotten. On failure the error of the last creation stays the last.
HANDLE createTemporary(const std::wstring& target, std::wstring& tempName, int& removalSlot) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = target + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(counter++);
    removalSlot = removeOnSignal(tempName.c_str());
    HANDLE file = CreateFileW(tempName.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    DWORD error = GetLastError();
    forgetOnSignal(removalSlot);
    removalSlot = -1;
    SetLastError(error);
    if (error != ERROR_FILE_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

bool seek(HANDLE file, LONGLONG position) {
  LARGE_INTEGER to;
  to.QuadPart = position;
  return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

// Rewrites the file target itself with bytes: the room for them is taken
// first, so a full disk fails before any byte of the old file changes;
// then the text is written whole from the start, the rest cut off, and
// the file flushed to the disk.
bool rewriteInPlace(const std::wstring& target, const std::string& bytes) {
  HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  auto length = static_cast<LONGLONG>(bytes.size());
  bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
  if (ok && length > size.QuadPart) ok = seek(file, length) && SetEndOfFile(file);
  ok = ok && seek(file, 0) && writeAll(file, bytes) && SetEndOfFile(file) &&
       FlushFileBuffers(file);
  return CloseHandle(file) && ok;
}

}  // namespace

bool ProfileFile::load(const char* systemPath) {
  *this = ProfileFile();
  std::wstring name;
  if (!utf8ToWide(systemPath, name)) return false;
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    replaceable_ = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return false;
  }
  LARGE_INTEGER size;
  // A device such as NUL or CON, or a pipe, is no settings file.
  bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
            static_cast<unsigned long long>(size.QuadPart) <= kMaxProfileFileSize;
  std::string bytes;
  char buffer[4096];
  while (ok) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) ok = false;
    if (!ok || got == 0) break;
    bytes.append(buffer, got);
    if (bytes.size() > kMaxProfileFileSize) ok = false;  // it grew while being read
  }
  CloseHandle(file);
  return ok && takeFileBytes(bytes);
}

bool ProfileFile::save(const char* systemPath) const {
  if (!replaceable_) return false;
  std::wstring target;
  if (!utf8ToWide(systemPath, target)) return false;
  DWORD attributes = GetFileAttributesW(target.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return false;
  }

  const std::string bytes = fileBytes();
  std::wstring tempName;
  int removalSlot = -1;
  HANDLE file = createTemporary(target, tempName, removalSlot);
  // A folder that takes no new files may still hold a file the user may
  // write: what was set is kept by rewriting that file itself.
  if (file == INVALID_HANDLE_VALUE) {
    return exists && GetLastError() == ERROR_ACCESS_DENIED && rewriteInPlace(target, bytes);
  }
  bool ok = writeAll(file, bytes) && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  if (ok) {
    ok = MoveFileExW(tempName.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
  if (!ok) DeleteFileW(tempName.c_str());
  forgetOnSignal(removalSlot);
  return ok;
}
