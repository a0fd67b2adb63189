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
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "lsp/analysis.h"
#include "lsp/document_store.h"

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
  void setByteOrder(bool bigEndian);

  bool hasPendingWork() const { return !due_.empty(); }
  void compilePending();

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
  bool bigEndian_ = true;
  std::map<std::string, DocumentFile> openFiles_;  // by URI
  std::map<std::string, std::string> openUris_;    // by key
  std::map<std::string, std::unique_ptr<Entry>> entries_;  // by the main script's key
  std::map<std::string, std::string> due_;  // main scripts to compile: key, path
};
