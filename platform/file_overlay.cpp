// The overlay: a small table of texts by key, consulted by FileHandle's
// openRead before the disk. Few files are open in an editor at once, so a
// lookup by identity walks the table.
#include "platform/file_overlay.h"

#include <cstring>
#include <map>

#include "platform/codepage.h"
#include "platform/file_names.h"
#include "platform/system_path.h"

namespace {

struct OverlaidFile {
  std::shared_ptr<const std::string> text;
  // The disk's file of that name when it was put here, else an identity
  // of the overlay's own that no disk gives (a device of all ones).
  FileIdentity identity;
  bool onDisk;
};

std::map<std::string, OverlaidFile>& overlay() {
  static std::map<std::string, OverlaidFile> files;
  return files;
}

uint64_t ownIdentities = 0;

}  // namespace

bool overlayKeyOf(const char* path, std::string& key) {
  char systemName[kSystemPathSize];
  return path[0] != '\0' && toSystemPath(path, systemName, sizeof systemName) &&
         comparableSystemPath(systemName, key);
}

bool overlayFile(const char* path, std::string bytes) {
  std::string key;
  if (!overlayKeyOf(path, key)) return false;
  OverlaidFile file{std::make_shared<const std::string>(std::move(bytes)), {}, false};
  FileHandle disk;
  if (disk.openReadFromDisk(path)) {
    file.identity = disk.identity();
    file.onDisk = true;
  } else {
    file.identity = FileIdentity{UINT64_MAX, ++ownIdentities};
  }
  overlay()[key] = std::move(file);
  return true;
}

bool removeOverlayFile(const char* path) {
  std::string key;
  return overlayKeyOf(path, key) && overlay().erase(key) > 0;
}

void clearOverlay() { overlay().clear(); }

bool FileHandle::openRead(const char* name) {
  std::map<std::string, OverlaidFile>& files = overlay();
  if (files.empty()) return openReadFromDisk(name);
  close();
  resourcesFailed = false;
  if (namesDataStream(name)) return false;
  std::string key;
  if (overlayKeyOf(name, key)) {
    auto found = files.find(key);
    if (found != files.end()) {
      holdOverlaid(found->second.text, found->second.identity);
      return true;
    }
  }
  // Another name of an overlaid file: a link, or on Windows a short name.
  if (!openReadFromDisk(name)) return false;
  for (const auto& [fileKey, file] : files) {
    if (file.onDisk && file.identity == held) {
      holdOverlaid(file.text, file.identity);
      break;
    }
  }
  return true;
}

void FileHandle::holdOverlaid(std::shared_ptr<const std::string> text, FileIdentity identity) {
  close();
  overlaid = std::move(text);
  overlaidAt = 0;
  held = identity;
}

int32_t FileHandle::readOverlaid(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  size_t left = overlaid->size() - overlaidAt;
  size_t n = left < static_cast<size_t>(count) ? left : static_cast<size_t>(count);
  std::memcpy(buffer, overlaid->data() + overlaidAt, n);
  overlaidAt += n;
  return static_cast<int32_t>(n);
}

int32_t FileHandle::overlaidSize() const {
  return overlaid->size() > static_cast<size_t>(INT32_MAX) ? -1
                                                           : static_cast<int32_t>(overlaid->size());
}
