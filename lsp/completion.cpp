// Completion: the conversion's labels and defines, the directives and the
// param forms, for the name being typed. Nothing is offered inside a
// comment or a string, nor for the name of a label being defined ("@"
// before it), which must be a new one.
#include <cstdio>

#include "lexer/token_codes.h"
#include "lsp/server.h"
#include "lsp/symbol_places.h"
#include "parser/keywords.h"
#include "platform/codepage.h"

using nlohmann::json;

namespace {

// The protocol's kinds of completion items.
constexpr int kItemFunction = 3;
constexpr int kItemKeyword = 14;
constexpr int kItemConstant = 21;

std::string keywordDetail(int32_t number, bool japanese) {
  switch (number) {
    case KW_DEFINE: return japanese ? u8"テキストに名前を付けます" : "a name for a text";
    case KW_INCLUDE: return japanese ? u8"ファイルを取り込みます" : "the script of a file, here";
    case KW_OFFSET: return japanese ? u8"ワードアドレスまで 0 で埋めます" : "zero words up to a word address";
    case KW_PARAM: return japanese ? u8"引数の数は自由" : "any number of arguments";
    default: {
      std::string count = std::to_string(number - KW_PARAM0);
      return japanese ? u8"引数はちょうど " + count + u8" 個" : "exactly " + count + " arguments";
    }
  }
}

bool endsAt(const ScriptToken& token, int32_t line, int32_t column) {
  return token.endLine == line && token.endColumn == column;
}

}  // namespace

json Server::completion(const json& params) {
  RequestPlace place;
  PlaceSymbol symbol;
  if (!requestSymbol(params, place, symbol)) return nullptr;
  const Analysis& a = *place.analysis;
  if (symbol.kind == PlaceSymbol::kComment || symbol.kind == PlaceSymbol::kString) {
    return json::array();
  }
  // The name being typed, and what stands before it (or before the place).
  const ScriptToken* word = symbol.token.type == TOK_IDENT ? &symbol.token : nullptr;
  if (symbol.hasPrevious && symbol.previous.type == TOK_LABELDEF &&
      endsAt(symbol.previous, word != nullptr ? word->line : place.line,
             word != nullptr ? word->column : place.column)) {
    return json::array();
  }

  json range;
  if (word != nullptr) range = tokenRange(a, place.file, *word);
  bool japanese = language_ == Language::Japanese;
  json items = json::array();
  auto add = [&](const std::string& label, int kind, const std::string& detail) {
    json item = {{"label", label}, {"kind", kind}, {"detail", detail}};
    if (!range.is_null()) item["textEdit"] = {{"range", range}, {"newText", label}};
    items.push_back(std::move(item));
  };
  for (const LabelSymbol& label : a.labels) {
    char detail[32];
    std::snprintf(detail, sizeof detail, japanese ? u8"ワード 0x%04X" : "word 0x%04X",
                  static_cast<unsigned>(label.bytePosition / 2) & 0xFFFFu);
    add(cp932ToDisplay(label.name.c_str()), kItemFunction, detail);
  }
  for (const DefineSymbol& define : a.defines) {
    add(cp932ToDisplay(define.name.c_str()), kItemConstant, cp932ToDisplay(define.text.c_str()));
  }
  for (int32_t k = KW_DEFINE; k <= KW_PARAMF; ++k) {
    add(keywordName(k), kItemKeyword, keywordDetail(k, japanese));
  }
  return items;
}
