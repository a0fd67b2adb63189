// The documents the editor has open, each held as the code page 932 bytes a
// file would hold (lsp/document_text.h), with the version the editor gave
// it. The editor owns an open document's text: from its didOpen until its
// didClose the store follows the editor's changes, and the file on disk is
// not looked at.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lsp/document_text.h"

struct Document {
  std::string uri;
  std::string languageId;
  int64_t version = 0;
  DocumentText text;
  /// The version last saved, or -1 when it has not been saved since it was
  /// opened.
  int64_t savedVersion = -1;
};

/// One change of a didChange: the whole text, or the text between two
/// positions (the range as it stands after the changes before it).
struct TextChange {
  bool whole = true;
  LspPosition from;
  LspPosition to;
  std::string text;  // UTF-8
};

enum class ChangeOutcome {
  kApplied,
  kNotOpen,
  kBadRange,  // a range whose start lies after its end; nothing was changed
};

class DocumentStore {
 public:
  /// Opens a document; one open already under this uri is replaced.
  /// True when it was.
  bool open(const std::string& uri, const std::string& languageId, int64_t version,
            const std::string& utf8);
  /// Applies changes in order, all or none, and takes the version.
  ChangeOutcome change(const std::string& uri, int64_t version,
                       const std::vector<TextChange>& changes);
  /// Notes a save; a text that came with it becomes the document's, as the
  /// file now holds it. False when the document is not open.
  bool save(const std::string& uri, const std::string* utf8);
  /// False when the document was not open.
  bool close(const std::string& uri);

  const Document* find(const std::string& uri) const;
  size_t size() const { return documents_.size(); }
  const std::map<std::string, Document>& all() const { return documents_; }

 private:
  std::map<std::string, Document> documents_;
};
