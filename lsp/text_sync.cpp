// The editor's documents: didOpen, didChange (whole texts and ranges),
// didClose and didSave into the store. Each is a notification, which has no
// answer: one that can't be used is logged, and one that leaves the
// server's copy of a document behind the editor's is also shown to the user,
// since nothing the server says about that document can be trusted until
// it is opened again.
#include "lsp/json_params.h"
#include "lsp/server.h"

using nlohmann::json;

namespace {

// The uri of params' textDocument.
bool readUri(const json& params, std::string& uri) {
  const json* document = field(params, "textDocument");
  return document != nullptr && stringField(*document, "uri", uri);
}

bool readChange(const json& item, TextChange& change) {
  if (!stringField(item, "text", change.text)) return false;
  const json* range = field(item, "range");
  change.whole = range == nullptr;
  if (change.whole) return true;
  return positionField(*range, "start", change.from) && positionField(*range, "end", change.to);
}

}  // namespace

void Server::didOpen(const json& params) {
  const json* document = field(params, "textDocument");
  std::string uri;
  std::string languageId;
  std::string text;
  int64_t version;
  if (document == nullptr || !stringField(*document, "uri", uri) ||
      !stringField(*document, "languageId", languageId) ||
      !integerField(*document, "version", kIntegerMin, kIntegerMax, version) ||
      !stringField(*document, "text", text)) {
    log("didOpen without a uri, languageId, version and text: passed over");
    return;
  }
  if (documents_.open(uri, languageId, version, text)) log("opened again: " + uri);
  workspace_.documentChanged(uri);
  stale_.insert(uri);
}

void Server::didChange(const json& params) {
  std::string uri;
  int64_t version;
  if (!readUri(params, uri) ||
      !integerField(*field(params, "textDocument"), "version", kIntegerMin, kIntegerMax, version)) {
    log("didChange without a uri and version: passed over");
    return;
  }
  if (documents_.find(uri) == nullptr) {
    log("didChange of a document that is not open: " + uri);
    return;
  }
  const json* items = field(params, "contentChanges");
  std::vector<TextChange> changes;
  if (items == nullptr || !items->is_array()) return lostStep(uri, "a didChange without its changes");
  for (const json& item : *items) {
    changes.emplace_back();
    if (!readChange(item, changes.back())) return lostStep(uri, "a change that can't be read");
  }
  if (documents_.change(uri, version, changes) == ChangeOutcome::kBadRange) {
    return lostStep(uri, "a change whose range ends before it starts");
  }
  workspace_.documentChanged(uri);
  stale_.insert(uri);
}

void Server::didClose(const json& params) {
  std::string uri;
  if (!readUri(params, uri)) {
    log("didClose without a uri: passed over");
    return;
  }
  if (!documents_.close(uri)) log("didClose of a document that is not open: " + uri);
  workspace_.documentClosed(uri);
  stale_.insert(uri);
}

void Server::didSave(const json& params) {
  std::string uri;
  if (!readUri(params, uri)) {
    log("didSave without a uri: passed over");
    return;
  }
  std::string text;
  bool withText = stringField(params, "text", text);
  if (!documents_.save(uri, withText ? &text : nullptr)) {
    log("didSave of a document that is not open: " + uri);
    return;
  }
  workspace_.documentChanged(uri);
  stale_.insert(uri);
}

void Server::lostStep(const std::string& uri, const std::string& why) {
  log(why + ", for " + uri + ": the server's copy is now behind the editor's");
  showMessage(1, language_ == Language::Japanese
                     ? u8"wordloom-lsp は " + uri +
                           u8" の変更を読めませんでした。ファイルを閉じて開き直してください"
                     : "wordloom-lsp could not follow a change of " + uri +
                           ": close the file and open it again");
}
