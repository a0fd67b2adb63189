#include "lsp/workspace.h"

#include "core/define_setting.h"
#include "input/text_file.h"
#include "lsp/file_uri.h"
#include "platform/codepage.h"
#include "platform/file_handle.h"
#include "platform/file_overlay.h"
#include "platform/system_path.h"

namespace {

// Whether folder (the system's) holds path, at any depth.
bool holds(const std::string& folder, const std::string& path) {
  std::string comparable;
  std::string f;
  std::string p;
  if (!comparableSystemPath(folder.c_str(), comparable) ||
      !absoluteSystemFolder(comparable.c_str(), f) || !comparableSystemPath(path.c_str(), p)) {
    return false;
  }
  return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

// The bytes of a file that is not open, as the compiler would read them,
// within the compiler's limit; empty when it can't be read.
std::string diskBytes(const std::string& name) {
  FileHandle file;
  if (!file.openRead(name.c_str())) return "";
  int32_t size = file.size();
  if (size <= 0 || size > kMaxTextFileLength) return "";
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

void Workspace::setOptions(const ServerOptions& options) {
  options_ = options;
  for (const auto& [key, entry] : entries_) {
    if (!(settingsFor(entry->analysis.main) == entry->analysis.settings)) {
      due_[key] = entry->analysis.main;
    }
  }
}

void Workspace::setWorkspaceFolders(std::vector<std::string> folders) {
  workspaceFolders_ = std::move(folders);
  setOptions(options_);
}

// A define is split at its first "=" (splitDefineSetting), as wordloomc's
// -D is; a folder is made absolute, from the folder relative ones are
// taken from, and ends in its separator (absoluteSystemFolder, as
// wordloomc's -I), so that an include's name follows it directly. What has
// no code page 932 form was passed over as the options were read.
CompileSettings Workspace::settingsFor(const std::string& mainPath) const {
  CompileSettings settings;
  settings.bigEndian = options_.bigEndian;
  for (const std::string& define : options_.defines) {
    std::string cp932;
    if (!utf8ToCp932(define.c_str(), cp932)) continue;
    settings.defines.push_back(splitDefineSetting(cp932));
  }
  if (options_.includeFolders.empty()) return settings;
  char main[kSystemPathSize];
  if (!toSystemPath(mainPath.c_str(), main, sizeof main)) return settings;
  std::string workspace;
  for (const std::string& folder : workspaceFolders_) {
    if (folder.size() > workspace.size() && holds(folder, main)) workspace = folder;
  }
  // The script's own folder: ".." after its name is taken out as written.
  std::string base;
  if (!absoluteSystemFolder(workspace.empty() ? (std::string(main) + "/..").c_str()
                                              : workspace.c_str(),
                            base)) {
    return settings;
  }
  for (const std::string& folder : options_.includeFolders) {
    std::string joined = isRelativeSystemPath(folder.c_str()) ? base + folder : folder;
    std::string absolute;
    std::string cp932;
    if (absoluteSystemFolder(joined.c_str(), absolute) && fromSystemPath(absolute.c_str(), cp932)) {
      settings.includeFolders.push_back(cp932);
    }
  }
  return settings;
}

bool Workspace::awaitsCompile(const std::string& uri) const {
  const DocumentFile* file = openFile(uri);
  if (file == nullptr) return false;
  for (const auto& [key, path] : due_) {
    if (key == file->key) return true;
    auto entry = entries_.find(key);
    if (entry != entries_.end() && entry->second->analysis.fileWithKey(file->key) >= 0) return true;
  }
  return false;
}

std::set<std::string> Workspace::takeChanged() {
  std::set<std::string> changed;
  changed.swap(changed_);
  return changed;
}

const Analysis* Workspace::analysisByKey(const std::string& mainKey) const {
  auto it = entries_.find(mainKey);
  return it == entries_.end() ? nullptr : &it->second->analysis;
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
  changed_.insert(mainKey);
  auto entry = std::make_unique<Entry>();
  entry->analysis = analyse(mainPath, settingsFor(mainPath));
  // A file compiled alone until now is compiled as part of this one from
  // here on.
  for (const AnalysedFile& file : entry->analysis.files) {
    if (file.key == mainKey) continue;
    if (entries_.erase(file.key) > 0) changed_.insert(file.key);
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
      changed_.insert(it->first);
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
