// The conversions behind the open documents: which main script each
// document is compiled as part of, the overlay that puts the editor's
// texts before the disk's, and the analyses, compiled again when a file of
// theirs changed.
//
// A document is compiled as wordloomc would compile it: as the main script,
// with the includes it names, unless a conversion the server already knows
// (of a document opened before, or of one since closed) included it; then
// that conversion's main script is compiled, so that an included file sees
// the labels and defines of the script around it. Open the main script
// first, and its includes follow it. Compiling waits until the editor has
// been quiet for a moment, or until a request needs the result.
//
// Every conversion takes the server's settings (lsp/server_options.h): the
// byte order, the defines, and the include folders, of which a relative
// one is taken from the workspace folder that holds the main script (the
// deepest, when they nest), or from the main script's own folder when no
// workspace folder holds it, as for an editor opened on a single file.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lsp/analysis.h"
#include "lsp/document_store.h"
#include "lsp/server_options.h"

/// A document's file: its path as the program holds it, and the overlay's
/// key of it.
struct DocumentFile {
  std::string path;
  std::string key;
};

/// False for a URI that names no file the compiler can read by name (not a
/// file URI, or a name without a code page 932 form).
bool fileOfUri(const std::string& uri, DocumentFile& file);

class Workspace {
 public:
  explicit Workspace(const DocumentStore& documents) : documents_(documents) {}
  ~Workspace();

  /// The store's text of the document now stands in for its file; the
  /// conversions that read it are due again.
  void documentChanged(const std::string& uri);
  /// The document's file is the disk's again.
  void documentClosed(const std::string& uri);
  /// The settings of every conversion from here on; those whose settings
  /// change are due again.
  void setOptions(const ServerOptions& options);
  /// The workspace's folders (the system's paths), for the relative include
  /// folders.
  void setWorkspaceFolders(std::vector<std::string> folders);
  const std::vector<std::string>& workspaceFolders() const { return workspaceFolders_; }
  /// What a conversion of the main script (a path as the program holds it)
  /// is asked with.
  CompileSettings settingsFor(const std::string& mainPath) const;

  bool hasPendingWork() const { return !due_.empty(); }
  void compilePending();
  /// Whether a conversion that reads the open document is due: what the
  /// server says of it waits for that conversion.
  bool awaitsCompile(const std::string& uri) const;
  /// The main scripts (their keys) whose conversions were made again or
  /// dropped since the last call.
  std::set<std::string> takeChanged();
  /// The conversion of the main script of that key, or null.
  const Analysis* analysisByKey(const std::string& mainKey) const;

  /// The analysis that holds the document, compiled if it was due, and the
  /// document's row in it; null for a document that is no file or not open.
  const Analysis* analysisOf(const std::string& uri, int32_t& file);
  /// A file of the analysis as the conversion read it: the open document's
  /// text, or the disk's.
  const DocumentText& textOf(const Analysis& analysis, int32_t file);
  /// The URI of a file of the analysis: the open document's own, else one
  /// made from its path.
  std::string uriOf(const Analysis& analysis, int32_t file) const;

 private:
  struct Entry {
    Analysis analysis;
    std::map<int32_t, DocumentText> diskTexts;
  };

  const DocumentFile* openFile(const std::string& uri) const;
  std::string mainOf(const std::string& key) const;
  Entry& compile(const std::string& mainKey, const std::string& mainPath);
  void forgetUnused();

  const DocumentStore& documents_;
  ServerOptions options_;
  std::vector<std::string> workspaceFolders_;
  std::map<std::string, DocumentFile> openFiles_;  // by URI
  std::map<std::string, std::string> openUris_;    // by key
  std::map<std::string, std::unique_ptr<Entry>> entries_;  // by the main script's key
  std::map<std::string, std::string> due_;  // main scripts to compile: key, path
  std::set<std::string> changed_;  // main scripts compiled again or dropped
};
