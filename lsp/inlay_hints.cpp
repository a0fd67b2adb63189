// Inlay hints: at the start of every line that stores words, the word
// address where its first word lands, as the conversion laid it out (the
// first time, for a file included twice). On unless the client's settings
// turn them off ("inlayHints": false).
#include <algorithm>
#include <cstdio>

#include "lsp/json_params.h"
#include "lsp/server.h"

using nlohmann::json;

json Server::inlayHints(const json& params) {
  if (!options_.inlayHints) return json::array();
  RequestPlace place;
  LspPosition from;
  LspPosition to;
  const json* range = field(params, "range");
  if (range == nullptr || !positionField(*range, "start", from) ||
      !positionField(*range, "end", to) || !documentOf(params, place)) {
    return nullptr;
  }
  const DocumentText& text = *place.text;
  int32_t firstLine;
  int32_t lastLine;
  int32_t column;
  text.scriptPlaceOf(text.offsetOf(from), firstLine, column);
  text.scriptPlaceOf(text.offsetOf(to), lastLine, column);
  const std::vector<LineWord>& words = place.analysis->lineWords;
  auto it = std::lower_bound(words.begin(), words.end(), std::make_pair(place.file, firstLine),
                             [](const LineWord& w, const std::pair<int32_t, int32_t>& at) {
                               return w.file != at.first ? w.file < at.first : w.line < at.second;
                             });
  json hints = json::array();
  int32_t lastShown = 0;
  for (; it != words.end() && it->file == place.file && it->line <= lastLine; ++it) {
    if (it->line == lastShown) continue;
    lastShown = it->line;
    char label[16];
    std::snprintf(label, sizeof label, "%04X", static_cast<unsigned>(it->wordAddress) & 0xFFFFu);
    LspPosition at = text.positionOf(text.offsetOfScriptPlace(it->line, 1));
    hints.push_back({{"position", {{"line", at.line}, {"character", at.character}}},
                     {"label", label},
                     {"paddingRight", true}});
  }
  return hints;
}
