#include "lsp/workspace.h"

#include "lsp/file_uri.h"
#include "platform/codepage.h"
#include "platform/file_handle.h"
#include "platform/file_overlay.h"

namespace {

// The bytes of a file that is not open, as the compiler would read them,
// within the compiler's limit; empty when it can't be read.
std::string diskBytes(const std::string& name) {
  FileHandle file;
  if (!file.openRead(name.c_str())) return "";
  int32_t size = file.size();
  if (size <= 0 || size > (64 << 20)) return "";
  std::string bytes(static_cast<size_t>(size), '\0');
  bytes.resize(static_cast<size_t>(file.read(&bytes[0], size)));
  return bytes;
}

}  // namespace

bool fileOfUri(const std::string& uri, DocumentFile& file) {
  std::string systemPath;
  return uriToPath(uri, kWindowsUriPaths, systemPath) &&
         fromSystemPath(systemPath.c_str(), file.path) && overlayKeyOf(file.path.c_str(), file.key);
}

// The overlay is the process's: what this workspace put there goes with it.
Workspace::~Workspace() {
  for (const auto& [uri, file] : openFiles_) removeOverlayFile(file.path.c_str());
}

const DocumentFile* Workspace::openFile(const std::string& uri) const {
  auto it = openFiles_.find(uri);
  return it == openFiles_.end() ? nullptr : &it->second;
}

void Workspace::documentChanged(const std::string& uri) {
  const Document* document = documents_.find(uri);
  DocumentFile file;
  if (document == nullptr || !fileOfUri(uri, file)) return;
  openFiles_[uri] = file;
  openUris_[file.key] = uri;
  overlayFile(file.path.c_str(), document->text.bytes());
  bool known = false;
  for (const auto& [key, entry] : entries_) {
    if (entry->analysis.fileWithKey(file.key) >= 0) {
      due_[key] = entry->analysis.main;
      known = true;
    }
  }
  if (!known) due_[file.key] = file.path;
}

void Workspace::documentClosed(const std::string& uri) {
  const DocumentFile* file = openFile(uri);
  if (file == nullptr) return;
  std::string key = file->key;
  removeOverlayFile(file->path.c_str());
  openUris_.erase(key);
  openFiles_.erase(uri);
  forgetUnused();
  for (const auto& [mainKey, entry] : entries_) {
    if (entry->analysis.fileWithKey(key) >= 0) due_[mainKey] = entry->analysis.main;
  }
}

void Workspace::setByteOrder(bool bigEndian) {
  if (bigEndian == bigEndian_) return;
  bigEndian_ = bigEndian;
  for (const auto& [key, entry] : entries_) due_[key] = entry->analysis.main;
}

void Workspace::compilePending() {
  while (!due_.empty()) {
    auto first = due_.begin();
    std::string key = first->first;
    std::string path = first->second;
    compile(key, path);
  }
}

// The main script of another conversion that included the file, or the
// file itself.
std::string Workspace::mainOf(const std::string& key) const {
  for (const auto& [mainKey, entry] : entries_) {
    if (mainKey != key && entry->analysis.fileWithKey(key) >= 0) return mainKey;
  }
  return key;
}

Workspace::Entry& Workspace::compile(const std::string& mainKey, const std::string& mainPath) {
  due_.erase(mainKey);
  auto entry = std::make_unique<Entry>();
  entry->analysis = analyse(mainPath, bigEndian_);
  // A file compiled alone until now is compiled as part of this one from
  // here on.
  for (const AnalysedFile& file : entry->analysis.files) {
    if (file.key == mainKey) continue;
    entries_.erase(file.key);
    due_.erase(file.key);
  }
  std::unique_ptr<Entry>& slot = entries_[mainKey];
  slot = std::move(entry);
  return *slot;
}

// A conversion none of whose files is open any more is of no use.
void Workspace::forgetUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    bool used = false;
    for (const AnalysedFile& file : it->second->analysis.files) {
      used = used || openUris_.count(file.key) > 0;
    }
    if (used) {
      ++it;
    } else {
      due_.erase(it->first);
      it = entries_.erase(it);
    }
  }
}

const Analysis* Workspace::analysisOf(const std::string& uri, int32_t& file) {
  const DocumentFile* document = openFile(uri);
  if (document == nullptr) return nullptr;
  std::string mainKey = mainOf(document->key);
  auto it = entries_.find(mainKey);
  Entry* entry = it == entries_.end() ? nullptr : it->second.get();
  if (entry == nullptr || due_.count(mainKey) > 0) {
    entry = &compile(mainKey, entry != nullptr ? entry->analysis.main : document->path);
  }
  file = entry->analysis.fileWithKey(document->key);
  if (file < 0 && mainKey != document->key) {  // its main script includes it no more
    entry = &compile(document->key, document->path);
    file = entry->analysis.fileWithKey(document->key);
  }
  return file < 0 ? nullptr : &entry->analysis;
}

const DocumentText& Workspace::textOf(const Analysis& analysis, int32_t file) {
  static const DocumentText none;
  const AnalysedFile& f = analysis.files[static_cast<size_t>(file)];
  auto open = openUris_.find(f.key);
  if (open != openUris_.end()) {
    const Document* document = documents_.find(open->second);
    if (document != nullptr) return document->text;
  }
  for (auto& [key, entry] : entries_) {
    if (&entry->analysis != &analysis) continue;
    auto known = entry->diskTexts.find(file);
    if (known == entry->diskTexts.end()) {
      known = entry->diskTexts.emplace(file, DocumentText::fromFile(diskBytes(f.name))).first;
    }
    return known->second;
  }
  return none;
}

std::string Workspace::uriOf(const Analysis& analysis, int32_t file) const {
  const AnalysedFile& f = analysis.files[static_cast<size_t>(file)];
  auto open = openUris_.find(f.key);
  if (open != openUris_.end()) return open->second;
  char systemName[kSystemPathSize];
  if (!toSystemPath(f.name.c_str(), systemName, sizeof systemName)) return "";
  return pathToUri(systemName, kWindowsUriPaths);
}
