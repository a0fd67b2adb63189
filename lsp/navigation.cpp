// Going from a name to its definition, finding every place of a label or a
// define, and the document's own symbols: the labels, defines, includes and
// "#offset" lines of the file, as the conversion met them.
#include <algorithm>
#include <cstdio>

#include "core/split_path.h"
#include "lsp/json_params.h"
#include "lsp/server.h"
#include "lsp/symbol_places.h"
#include "platform/codepage.h"

using nlohmann::json;

namespace {

// The protocol's kinds of symbols.
constexpr int kSymbolFile = 1;
constexpr int kSymbolNamespace = 3;
constexpr int kSymbolFunction = 12;
constexpr int kSymbolConstant = 14;

std::string hex4(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value) & 0xFFFFu);
  return text;
}

// What the include's string named: the path it opened, less the main
// script's folder that the compiler put before it.
std::string includedName(const Analysis& analysis, const IncludeSymbol& include) {
  PathParts parts;
  splitPath(analysis.main.c_str(), parts);
  std::string folder = std::string(parts.drive) + parts.directory;
  const std::string& path = analysis.files[static_cast<size_t>(include.file)].name;
  return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

// The bytes of the name written at a place: the name itself, or for a
// place that replacement made, the define's name replaced there.
int32_t writtenLength(const Analysis& analysis, const FilePlace& at, const std::string& name) {
  if (!at.replaced) return static_cast<int32_t>(name.size());
  for (const NameUse& use : analysis.defineUses) {
    if (use.at == at && !use.at.replaced) return static_cast<int32_t>(use.name.size());
  }
  return 0;
}

}  // namespace

// A label's definition is where its name follows "@"; one made by a
// define's text stands where that define was used.
json Server::definition(const json& params) {
  RequestPlace place;
  PlaceSymbol symbol;
  if (!requestSymbol(params, place, symbol)) return nullptr;
  const Analysis& a = *place.analysis;
  switch (symbol.kind) {
    case PlaceSymbol::kLabel:
      return locationOf(a, symbol.label->at.file, symbol.label->at,
                        writtenLength(a, symbol.label->at, symbol.label->name));
    case PlaceSymbol::kDefine:
      return locationOf(a, symbol.define->at.file, symbol.define->at,
                        static_cast<int32_t>(symbol.define->name.size()));
    case PlaceSymbol::kInclude:
      return {{"uri", workspace_.uriOf(a, symbol.include->file)},
              {"range", {{"start", {{"line", 0}, {"character", 0}}},
                         {"end", {{"line", 0}, {"character", 0}}}}}};
    default:
      return nullptr;
  }
}

json Server::references(const json& params) {
  RequestPlace place;
  PlaceSymbol symbol;
  if (!requestSymbol(params, place, symbol)) return nullptr;
  const Analysis& a = *place.analysis;
  if (symbol.kind != PlaceSymbol::kLabel && symbol.kind != PlaceSymbol::kDefine) return nullptr;
  bool declaration = true;
  const json* context = field(params, "context");
  if (context != nullptr && field(*context, "includeDeclaration") != nullptr &&
      field(*context, "includeDeclaration")->is_boolean()) {
    declaration = field(*context, "includeDeclaration")->get<bool>();
  }
  json locations = json::array();
  for (const NameOccurrence& o : occurrencesOf(a, symbol.kind, symbol.token.text)) {
    if (o.definition && !declaration) continue;
    locations.push_back(locationOf(a, o.at.file, o.at, o.length));
  }
  return locations;
}

json Server::documentSymbols(const json& params) {
  RequestPlace place;
  if (!documentOf(params, place)) return nullptr;
  const Analysis& a = *place.analysis;
  struct Symbol {
    FilePlace at;
    std::string name;
    std::string detail;
    int kind;
    json range;
  };
  std::vector<Symbol> symbols;
  auto here = [&](const FilePlace& at) { return at.file == place.file && !at.replaced; };
  for (const LabelSymbol& label : a.labels) {
    if (!here(label.at)) continue;
    symbols.push_back({label.at, cp932ToDisplay(label.name.c_str()), hex4(label.bytePosition / 2),
                       kSymbolFunction,
                       nameRange(a, place.file, label.at, static_cast<int32_t>(label.name.size()))});
  }
  for (const DefineSymbol& define : a.defines) {
    if (!here(define.at)) continue;
    symbols.push_back({define.at, cp932ToDisplay(define.name.c_str()),
                       cp932ToDisplay(define.text.c_str()), kSymbolConstant,
                       nameRange(a, place.file, define.at, static_cast<int32_t>(define.name.size()))});
  }
  for (const IncludeSymbol& include : a.includes) {
    if (!here(include.at)) continue;
    PlaceSymbol string = symbolAt(a, place.file, include.at.line, include.at.column);
    symbols.push_back({include.at, cp932ToDisplay(includedName(a, include).c_str()), "#include",
                       kSymbolFile, tokenRange(a, place.file, string.token)});
  }
  for (const OffsetSymbol& offset : a.offsets) {
    if (!here(offset.at)) continue;
    symbols.push_back({offset.at, "#offset", hex4(offset.wordAddress), kSymbolNamespace,
                       nameRange(a, place.file, offset.at, 7)});
  }
  std::sort(symbols.begin(), symbols.end(), [](const Symbol& x, const Symbol& y) {
    return x.at.line != y.at.line ? x.at.line < y.at.line : x.at.column < y.at.column;
  });
  json list = json::array();
  for (const Symbol& s : symbols) {
    if (client_.hierarchicalSymbols) {
      list.push_back({{"name", s.name}, {"detail", s.detail}, {"kind", s.kind},
                      {"range", s.range}, {"selectionRange", s.range}});
    } else {
      list.push_back({{"name", s.name}, {"kind", s.kind},
                      {"location", {{"uri", place.uri}, {"range", s.range}}}});
    }
  }
  return list;
}
