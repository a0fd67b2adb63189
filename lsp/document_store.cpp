#include "lsp/document_store.h"

bool DocumentStore::open(const std::string& uri, const std::string& languageId, int64_t version,
                         const std::string& utf8) {
  Document document;
  document.uri = uri;
  document.languageId = languageId;
  document.version = version;
  document.text = DocumentText::fromEditor(utf8);
  auto [it, inserted] = documents_.insert_or_assign(uri, std::move(document));
  (void)it;
  return !inserted;
}

namespace {

bool apply(DocumentText& text, const TextChange& change) {
  if (!change.whole) return text.replace(change.from, change.to, change.text);
  text = DocumentText::fromEditor(change.text);
  return true;
}

}  // namespace

// A range names places in the text as the changes before it left it, so
// the changes are applied one after the other. One change (what editors
// send while typing) fails, if at all, before it touches the text; several
// are applied to a copy, so that a bad range among them leaves the document
// as it was.
ChangeOutcome DocumentStore::change(const std::string& uri, int64_t version,
                                    const std::vector<TextChange>& changes) {
  auto it = documents_.find(uri);
  if (it == documents_.end()) return ChangeOutcome::kNotOpen;
  Document& document = it->second;
  if (changes.size() == 1) {
    if (!apply(document.text, changes[0])) return ChangeOutcome::kBadRange;
  } else {
    DocumentText text = document.text;
    for (const TextChange& change : changes) {
      if (!apply(text, change)) return ChangeOutcome::kBadRange;
    }
    document.text = std::move(text);
  }
  document.version = version;
  return ChangeOutcome::kApplied;
}

bool DocumentStore::save(const std::string& uri, const std::string* utf8) {
  auto it = documents_.find(uri);
  if (it == documents_.end()) return false;
  if (utf8 != nullptr) it->second.text = DocumentText::fromEditor(*utf8);
  it->second.savedVersion = it->second.version;
  return true;
}

bool DocumentStore::close(const std::string& uri) { return documents_.erase(uri) > 0; }

const Document* DocumentStore::find(const std::string& uri) const {
  auto it = documents_.find(uri);
  return it == documents_.end() ? nullptr : &it->second;
}
