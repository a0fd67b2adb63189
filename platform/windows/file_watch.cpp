// ReadDirectoryChangesW: a handle for each folder, opened for listing, each
// with one overlapped read pending, whose completions all come to one
// completion port. Between two reads the system keeps the folder's changes
// in the handle's own buffer, so a folder that stays watched from one set
// to the next keeps its handle, and with it whatever changed meanwhile.
//
// A read is cancelled, and waited for, before its handle and buffer go;
// its completion still reaches the port, with a key that no folder has any
// more, and is passed over. A read that fails (the folder was removed) or
// overflows counts as a change; a failed folder is opened anew by the next
// watch.
#include "platform/file_watch.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"

namespace {

constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                           FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                           FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_CREATION;

struct Folder {
  std::wstring path;
  std::vector<std::wstring> names;  // watched in it
  ULONG_PTR key = 0;
  HANDLE handle = INVALID_HANDLE_VALUE;
  HANDLE done = nullptr;  // the read's event, for waiting on a cancelled one
  OVERLAPPED overlapped{};
  bool reading = false;
  bool failed = false;
  alignas(DWORD) BYTE changes[16384];
};

bool sameName(const wchar_t* a, size_t aLength, const std::wstring& b) {
  return CompareStringOrdinal(a, static_cast<int>(aLength), b.c_str(), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

std::string utf8Of(const std::wstring& wide) {
  std::string out;
  return wideToUtf8(wide.c_str(), out) ? out : std::string("?");
}

std::string systemMessage(DWORD error) {
  wchar_t* text = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                           reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n > 0 ? std::wstring(text, n) : L"error " + std::to_wstring(error);
  if (text != nullptr) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.')) {
    message.pop_back();
  }
  return utf8Of(message);
}

void startRead(Folder& folder) {
  folder.reading = ReadDirectoryChangesW(folder.handle, folder.changes, sizeof folder.changes,
                                         FALSE, kChanges, nullptr, &folder.overlapped,
                                         nullptr) != 0;
  if (!folder.reading) folder.failed = true;
}

void closeFolder(Folder& folder) {
  if (folder.reading) {
    CancelIoEx(folder.handle, &folder.overlapped);
    DWORD ignored = 0;
    GetOverlappedResult(folder.handle, &folder.overlapped, &ignored, TRUE);
    folder.reading = false;
  }
  if (folder.handle != INVALID_HANDLE_VALUE) CloseHandle(folder.handle);
  if (folder.done != nullptr) CloseHandle(folder.done);
  folder.handle = INVALID_HANDLE_VALUE;
  folder.done = nullptr;
}

bool isFolder(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Whether a watched name is among the changes a read gave.
bool namesChanged(const Folder& folder, DWORD bytes) {
  DWORD at = 0;
  while (at + sizeof(FILE_NOTIFY_INFORMATION) <= bytes) {
    const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(folder.changes + at);
    size_t length = change->FileNameLength / sizeof(WCHAR);
    for (const std::wstring& name : folder.names) {
      if (sameName(change->FileName, length, name)) return true;
    }
    if (change->NextEntryOffset == 0) break;
    at += change->NextEntryOffset;
  }
  return false;
}

}  // namespace

struct FileWatch::State {
  HANDLE port = nullptr;
  std::vector<std::unique_ptr<Folder>> folders;
  ULONG_PTR lastKey = 0;
  std::string failure;

  // The folder of path among next, taken over from folders, or opened;
  // null with failure set when the system refused it, and with failure
  // empty when the folder is not there.
  Folder* folderOf(const std::wstring& path, std::vector<std::unique_ptr<Folder>>& next) {
    for (auto& folder : next) {
      if (sameName(folder->path.c_str(), folder->path.size(), path)) return folder.get();
    }
    for (auto& folder : folders) {
      if (folder && !folder->failed && sameName(folder->path.c_str(), folder->path.size(), path)) {
        folder->names.clear();
        next.push_back(std::move(folder));
        return next.back().get();
      }
    }
    auto folder = std::make_unique<Folder>();
    folder->path = path;
    folder->handle = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                                 nullptr);
    if (folder->handle == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
          error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME) {
        return nullptr;
      }
      failure = utf8Of(path) + ": " + systemMessage(error);
      return nullptr;
    }
    if (!isFolder(folder->handle)) {
      closeFolder(*folder);
      return nullptr;
    }
    folder->key = ++lastKey;
    folder->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    folder->overlapped.hEvent = folder->done;
    if (folder->done == nullptr ||
        CreateIoCompletionPort(folder->handle, port, folder->key, 0) == nullptr) {
      failure = utf8Of(path) + ": " + systemMessage(GetLastError());
      closeFolder(*folder);
      return nullptr;
    }
    startRead(*folder);
    if (!folder->reading) {
      failure = utf8Of(path) + ": " + systemMessage(GetLastError());
      closeFolder(*folder);
      return nullptr;
    }
    next.push_back(std::move(folder));
    return next.back().get();
  }

  // Watches path's folder for its name; where the folder is missing, the
  // nearest folder above it that is there, for the first one missing.
  bool watchPlace(const std::string& path, std::vector<std::unique_ptr<Folder>>& next) {
    WatchedPlace place;
    if (!placeOf(path, place)) return true;
    for (;;) {
      std::wstring folderPath;
      std::wstring name;
      if (!toWidePath(place.folder.c_str(), folderPath) || !toWidePath(place.name.c_str(), name)) {
        return true;  // a name the system can't have never changes
      }
      if (Folder* folder = folderOf(folderPath, next)) {
        folder->names.push_back(name);
        return true;
      }
      if (!failure.empty()) return false;
      WatchedPlace above;
      if (!placeOf(place.folder, above) || above.folder == place.folder) return true;
      place = above;
    }
  }

  Folder* byKey(ULONG_PTR key) {
    for (auto& folder : folders) {
      if (folder->key == key) return folder.get();
    }
    return nullptr;
  }
};

FileWatch::FileWatch() : state_(std::make_unique<State>()) {}

FileWatch::~FileWatch() {
  for (auto& folder : state_->folders) closeFolder(*folder);
  if (state_->port != nullptr) CloseHandle(state_->port);
}

const std::string& FileWatch::failure() const { return state_->failure; }

bool FileWatch::watch(const std::vector<std::string>& files) {
  State& state = *state_;
  state.failure.clear();
  if (state.port == nullptr) {
    state.port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    if (state.port == nullptr) {
      state.failure = "completion port: " + systemMessage(GetLastError());
      return false;
    }
  }
  std::vector<std::unique_ptr<Folder>> next;
  bool watched = true;
  for (const std::string& file : files) {
    if (!state.watchPlace(file, next)) {
      watched = false;
      break;
    }
  }
  for (auto& folder : state.folders) {
    if (folder) closeFolder(*folder);
  }
  state.folders = std::move(next);
  return watched;
}

WatchWait FileWatch::wait(int settleMs, int timeoutMs) {
  State& state = *state_;
  if (state.port == nullptr) {
    state.failure = "nothing is watched";
    return WatchWait::kFailed;
  }
  bool changed = false;
  bool forever = timeoutMs < 0;
  ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(forever ? 0 : timeoutMs);
  for (;;) {
    DWORD waitMs = INFINITE;
    if (changed || !forever) {
      ULONGLONG now = GetTickCount64();
      waitMs = deadline > now ? static_cast<DWORD>(deadline - now) : 0;
    }
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* overlapped = nullptr;
    BOOL read = GetQueuedCompletionStatus(state.port, &bytes, &key, &overlapped, waitMs);
    DWORD error = read ? ERROR_SUCCESS : GetLastError();
    if (!read && overlapped == nullptr) {
      if (error == WAIT_TIMEOUT) return changed ? WatchWait::kChanged : WatchWait::kTimedOut;
      state.failure = "completion port: " + systemMessage(error);
      return WatchWait::kFailed;
    }
    Folder* folder = state.byKey(key);
    if (folder == nullptr) continue;  // the cancelled read of a folder no longer watched
    folder->reading = false;
    // A read that failed or overflowed may have lost a change of ours.
    bool relevant = !read || bytes == 0 || namesChanged(*folder, bytes);
    if (read || error == ERROR_NOTIFY_ENUM_DIR) {
      startRead(*folder);
    } else {
      folder->failed = true;
    }
    if (folder->failed) relevant = true;
    if (relevant) {
      changed = true;
      deadline = GetTickCount64() + static_cast<ULONGLONG>(settleMs);
    }
  }
}
