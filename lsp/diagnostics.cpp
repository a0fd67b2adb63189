// What the server says about the documents: every warning and the error of
// each conversion, rendered for the protocol from the diagnostics diag/
// made of the conversion's report (lsp/analysis.h), in the user's language,
// together with the characters that code page 932 can't hold
// (foreign_report.cpp). A publication holds the whole list of a file's
// diagnostics, so both kinds go out in one.
//
// A diagnostic is published on the file it is in, open or not (a file the
// editor has not opened is named by its path): an error in an included file
// is shown there, with the #include lines that led to it as related
// information, and each of those #include lines, in the files along the
// way up to the main script, is marked as an error too, saying that the
// file it includes has one. A warning is shown in its file alone. An error
// or a warning in a define of the settings, which has no file, is shown at
// the start of the main script.
//
// Publication waits for the conversions: while one that reads a document
// is due, what the server last said of that document stands, and once it
// has run, every file whose diagnostics it changed is published again, a
// file with none left with an empty list.
#include <climits>
#include <cstdio>
#include <exception>

#include "core/conversion.h"
#include "core/converter.h"
#include "diag/message_text.h"
#include "diag/render.h"
#include "lexer/token_codes.h"
#include "lsp/server.h"
#include "platform/codepage.h"

using nlohmann::json;

namespace {

constexpr int kError = 1;
constexpr int kWarning = 2;

std::string codeOf(const Diagnostic& diagnostic) {
  char code[16];
  std::snprintf(code, sizeof code, "WL%04d", static_cast<int>(diagnosticNumber(diagnostic)));
  return code;
}

}  // namespace

// A place a diagnostic names, as the protocol's range: the bytes it spans
// where their number is known; else the token the compiler's lexer reads
// there, or where it reads none (the scan failed), the characters up to
// the next blank or comma; the whole line where there is no column.
json Server::diagnosticRange(const Analysis& analysis, int32_t file, int32_t line,
                             int32_t column, int32_t length) {
  FilePlace at{file, line, column, false};
  if (column <= 0) return nameRange(analysis, file, {file, line, 0, false}, INT_MAX / 2);
  if (length > 0) return nameRange(analysis, file, at, length);
  PlaceSymbol symbol = symbolAt(analysis, file, line, column);
  const ScriptToken& token = symbol.token;
  if (token.type != TOK_NONE && token.line == line && token.column == column) {
    return tokenRange(analysis, file, token);
  }
  const DocumentText& text = workspace_.textOf(analysis, file);
  const std::string& bytes = text.bytes();
  size_t from = text.offsetOfScriptPlace(line, column);
  size_t end = text.offsetOfScriptPlace(line, INT_MAX / 2);
  size_t to = from;
  while (to < end && to < bytes.size()) {
    char c = bytes[to];
    if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') break;
    to += isLeadByte(static_cast<unsigned char>(c)) && to + 1 < end ? 2 : 1;
  }
  return nameRange(analysis, file, at, static_cast<int32_t>(to - from));
}

json Server::relatedAt(const Analysis& analysis, int32_t file, int32_t line, int32_t column,
                       int32_t length, const std::string& message) {
  return {{"location",
           {{"uri", workspace_.uriOf(analysis, file)},
            {"range", diagnosticRange(analysis, file, line, column, length)}}},
          {"message", message}};
}

// The #include lines that led to the diagnostic's file, the innermost
// first: as the conversion told them, or where it no longer knew them (an
// undefined label, found once every file had ended), as the analysis
// recorded which #include opened each file.
std::vector<FilePlace> Server::includeChainOf(const Analysis& analysis,
                                              const Diagnostic& diagnostic, int32_t file) {
  std::vector<FilePlace> chain;
  for (const SourcePlace& site : diagnostic.includedFrom) {
    int32_t row = analysis.fileNamed(site.file);
    if (row >= 0) chain.push_back({row, site.line, site.column, false});
  }
  if (!chain.empty() || file <= 0) return chain;
  for (int depth = 0; depth < kIncludeDepths && file > 0; ++depth) {
    const IncludeSymbol* opener = nullptr;
    for (const IncludeSymbol& include : analysis.includes) {
      if (include.file == file) opener = &include;
    }
    if (opener == nullptr) break;
    chain.push_back(opener->at);
    file = opener->at.file;
  }
  return chain;
}

std::map<std::string, json> Server::conversionDiagnostics(const Analysis& analysis) {
  std::map<std::string, json> byUri;
  if (analysis.files.empty()) return byUri;
  auto add = [&](int32_t file, json diagnostic) {
    std::string uri = workspace_.uriOf(analysis, file);
    if (uri.empty()) return;
    json& list = byUri[uri];
    if (list.is_null()) list = json::array();
    list.push_back(std::move(diagnostic));
  };
  for (const Diagnostic& d : analysis.diagnostics) {
    bool commandLine = d.at.file == kCommandLineFile;
    int32_t file = commandLine ? 0 : analysis.fileNamed(d.at.file);
    if (file < 0) file = 0;
    MessageText text = messageText(d, language_);
    std::string message = cp932ToDisplay(text.summary);
    if (!text.detail.empty()) message += "\n" + cp932ToDisplay(text.detail);
    if (commandLine) {
      message = std::string(kCommandLineFile) + ":" + std::to_string(d.at.line) + ": " + message;
    }
    json related = json::array();
    for (const Note& note : d.notes) {
      int32_t noteFile = analysis.fileNamed(note.at.file);
      std::string hint = cp932ToDisplay(noteText(note, language_));
      if (noteFile >= 0 && client_.relatedInformation) {
        related.push_back(relatedAt(analysis, noteFile, note.at.line, note.at.column,
                                    note.at.length, hint));
      } else {
        message += "\n" + hint;
      }
    }
    std::vector<FilePlace> chain;
    if (!commandLine) chain = includeChainOf(analysis, d, file);
    std::string includedHere =
        cp932ToDisplay(includeSiteText(IncludeSiteText::kIncludedHere, language_));
    for (const FilePlace& site : chain) {
      if (client_.relatedInformation) {
        related.push_back(relatedAt(analysis, site.file, site.line, site.column, 0, includedHere));
      }
    }
    json range = commandLine ? nameRange(analysis, 0, {0, 1, 0, false}, 0)
                             : diagnosticRange(analysis, file, d.at.line, d.at.column, d.at.length);
    bool error = d.severity == Severity::kError;
    json diagnostic = {{"range", range},
                       {"severity", error ? kError : kWarning},
                       {"code", codeOf(d)},
                       {"source", "wordloom"},
                       {"message", message}};
    if (!related.empty()) diagnostic["relatedInformation"] = related;
    add(file, std::move(diagnostic));
    if (!error) continue;
    // Each #include on the way to the error says where it lies.
    std::string pointer =
        cp932ToDisplay(includeSiteText(IncludeSiteText::kErrorInIncluded, language_)) + "\n" +
        headlineOf(d, {language_, DiagnosticForm::kGnu});
    for (const FilePlace& site : chain) {
      json marker = {{"range", diagnosticRange(analysis, site.file, site.line, site.column, 0)},
                     {"severity", kError},
                     {"code", codeOf(d)},
                     {"source", "wordloom"},
                     {"message", pointer}};
      if (client_.relatedInformation) {
        marker["relatedInformation"] = {relatedAt(analysis, file, d.at.line, d.at.column,
                                                  d.at.length, cp932ToDisplay(text.summary))};
      }
      add(site.file, std::move(marker));
    }
  }
  return byUri;
}

// A fault here costs the publication, never the session.
void Server::publishDue() {
  try {
    publishChanged();
  } catch (const std::exception& e) {
    log(std::string("the diagnostics could not be published: ") + e.what());
  }
}

void Server::publishChanged() {
  for (const std::string& key : workspace_.takeChanged()) {
    std::map<std::string, json>& said = conversionReports_[key];
    for (const auto& [uri, list] : said) stale_.insert(uri);
    const Analysis* analysis = workspace_.analysisByKey(key);
    if (analysis == nullptr) {
      conversionReports_.erase(key);
      continue;
    }
    said = conversionDiagnostics(*analysis);
    for (const auto& [uri, list] : said) stale_.insert(uri);
  }
  for (auto it = stale_.begin(); it != stale_.end();) {
    if (workspace_.awaitsCompile(*it)) {
      ++it;
      continue;
    }
    publish(*it);
    it = stale_.erase(it);
  }
}

void Server::publish(const std::string& uri) {
  json list = json::array();
  const Document* document = documents_.find(uri);
  if (document != nullptr) list = foreignDiagnostics(*document);
  for (const auto& [key, said] : conversionReports_) {
    auto mine = said.find(uri);
    if (mine == said.end()) continue;
    for (const json& diagnostic : mine->second) list.push_back(diagnostic);
  }
  if (list.empty() && reported_.count(uri) == 0) return;
  json params = {{"uri", uri}, {"diagnostics", list}};
  if (document != nullptr) params["version"] = document->version;
  send(notification("textDocument/publishDiagnostics", params));
  if (list.empty()) {
    reported_.erase(uri);
  } else {
    reported_.insert(uri);
  }
}
