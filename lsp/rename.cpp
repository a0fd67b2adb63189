// Renaming a label or a define in every place the conversion wrote it, in
// every file it read: its definition, each use the recorder noted, and the
// names inside the defines' texts; never inside a string or a comment,
// since none of those places is in one. A new name must be one the lexer
// reads as one name, no keyword, and no other label's or define's; the
// script must compile, or the places after its error would be missed.
#include <map>

#include "core/converter.h"
#include "lexer/token_codes.h"
#include "lsp/editor_text.h"
#include "lsp/json_params.h"
#include "lsp/server.h"
#include "lsp/symbol_places.h"
#include "parser/keywords.h"
#include "platform/codepage.h"

using nlohmann::json;

namespace {

bool renamable(const PlaceSymbol& symbol) {
  return symbol.kind == PlaceSymbol::kLabel || symbol.kind == PlaceSymbol::kDefine;
}

// Whether the lexer reads name, and nothing more, as one name.
bool isOneName(const std::string& name) {
  ScriptLexer lexer;
  ScriptToken token;
  ScriptToken more;
  return !name.empty() && lexer.openText(name) && lexer.next(token) &&
         token.type == TOK_IDENT && token.text == name && !lexer.next(more);
}

}  // namespace

json Server::prepareRename(const json& params) {
  RequestPlace place;
  PlaceSymbol symbol;
  if (!requestSymbol(params, place, symbol)) return nullptr;
  if (!renamable(symbol)) return nullptr;
  return {{"range", tokenRange(*place.analysis, place.file, symbol.token)},
          {"placeholder", cp932ToDisplay(symbol.token.text.c_str())}};
}

json Server::rename(const json& params, std::string& refusal) {
  bool japanese = language_ == Language::Japanese;
  auto refuse = [&](const char* english, const char* inJapanese) {
    refusal = japanese ? inJapanese : english;
    return json(nullptr);
  };
  RequestPlace place;
  PlaceSymbol symbol;
  std::string newName;
  if (!stringField(params, "newName", newName) || !requestSymbol(params, place, symbol)) {
    return nullptr;
  }
  const Analysis& a = *place.analysis;
  if (!renamable(symbol)) {
    return refuse("only a label or a define can be renamed",
                  u8"名前を変えられるのはラベルと定義だけです");
  }
  if (!a.compiled) {
    return refuse("the script must compile before a name can be renamed in it",
                  u8"名前を変えるには、スクリプトがエラーなく変換できる必要があります");
  }
  Cp932Text name = editorTextToCp932(newName);
  if (!name.foreign.empty() || !isOneName(name.bytes) || findKeyword(name.bytes.c_str()) >= 0 ||
      (symbol.kind == PlaceSymbol::kDefine && name.bytes.size() > static_cast<size_t>(kMaxDefineName))) {
    return refuse("the new name is no name of the language (or is a keyword)",
                  u8"新しい名前はスクリプトの名前として使えません (予約語を含む)");
  }
  const std::string& oldName = symbol.token.text;
  if (name.bytes != oldName && (a.findLabel(name.bytes) != nullptr || a.findDefine(name.bytes) != nullptr)) {
    return refuse("a label or a define of that name exists already",
                  u8"その名前のラベルか定義がすでにあります");
  }
  std::vector<NameOccurrence> places = occurrencesOf(a, symbol.kind, oldName);
  for (const NameOccurrence& o : places) {
    if (o.inDefineText && name.bytes.find('#') != std::string::npos) {
      return refuse("the name is used in a define's text, where \"#\" can't stand",
                    u8"その名前は定義のテキストで使われていて、そこには「#」を書けません");
    }
  }
  std::map<std::string, json> edits;  // by URI
  for (const NameOccurrence& o : places) {
    json& list = edits[workspace_.uriOf(a, o.at.file)];
    if (list.is_null()) list = json::array();
    list.push_back({{"range", nameRange(a, o.at.file, o.at, o.length)}, {"newText", newName}});
  }
  json changes = json::object();
  for (auto& [uri, list] : edits) changes[uri] = std::move(list);
  return {{"changes", changes}};
}
