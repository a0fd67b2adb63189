// The place a request names: its document, the analysis that holds it, and
// the protocol's position as the compiler's line and byte column; and the
// way back, from a place of the analysis to the protocol's range.
#include "lsp/json_params.h"
#include "lsp/server.h"

using nlohmann::json;

namespace {

json positionJson(LspPosition position) {
  return {{"line", position.line}, {"character", position.character}};
}

}  // namespace

// The steps depend on each other: the uri finds the analysis and file, and these find the text. On
// false, place may be partly filled, so callers must not use it.
bool Server::documentOf(const json& params, RequestPlace& place) {
  const json* document = field(params, "textDocument");
  if (document == nullptr || !stringField(*document, "uri", place.uri)) return false;
  place.analysis = workspace_.analysisOf(place.uri, place.file);
  if (place.analysis == nullptr) return false;
  place.text = &workspace_.textOf(*place.analysis, place.file);
  return true;
}

bool Server::requestPlace(const json& params, RequestPlace& place) {
  LspPosition position;
  if (!positionField(params, "position", position) || !documentOf(params, place)) return false;
  place.text->scriptPlaceOf(place.text->offsetOf(position), place.line, place.column);
  return true;
}

// True says that the place was resolved, and says nothing of what symbolAt found there.
bool Server::requestSymbol(const json& params, RequestPlace& place, PlaceSymbol& symbol) {
  if (!requestPlace(params, place)) return false;
  symbol = symbolAt(*place.analysis, place.file, place.line, place.column);
  return true;
}

// The length is in bytes, as it is added to a byte column, and the end can't pass the line's end.
// A name of two two-byte characters at column 5 has length 4 and ends at column 9, yet its range
// is two code units wide.
json Server::nameRange(const Analysis& analysis, int32_t file, const FilePlace& at,
                     int32_t length) {
  const DocumentText& text = workspace_.textOf(analysis, file);
  size_t start = text.offsetOfScriptPlace(at.line, at.column);
  size_t end = text.offsetOfScriptPlace(at.line, at.column + length);
  return {{"start", positionJson(text.positionOf(start))},
          {"end", positionJson(text.positionOf(end, true))}};
}

// The token brings its own end line, so unlike a name its range can run over several lines.
json Server::tokenRange(const Analysis& analysis, int32_t file, const ScriptToken& token) {
  const DocumentText& text = workspace_.textOf(analysis, file);
  size_t start = text.offsetOfScriptPlace(token.line, token.column);
  size_t end = text.offsetOfScriptPlace(token.endLine, token.endColumn);
  return {{"start", positionJson(text.positionOf(start))},
          {"end", positionJson(text.positionOf(end, true))}};
}

json Server::locationOf(const Analysis& analysis, int32_t file, const FilePlace& at,
                        int32_t length) {
  return {{"uri", workspace_.uriOf(analysis, file)}, {"range", nameRange(analysis, file, at, length)}};
}
