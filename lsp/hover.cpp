// What hovering shows: a label's word and byte address, a define's text
// and, when it is one expression, its value as the compiler folds it; a
// number in the language's four notations; a string's bytes as the image
// holds them, and as words in the conversion's byte order, so that a
// character whose second byte is 0x5C is seen to lose it; the file an
// include opened. Everything is as the conversion and the lexer found it.
#include <cstdio>
#include <string>

#include "lexer/token_codes.h"
#include "lsp/server.h"
#include "lsp/symbol_places.h"
#include "parser/keywords.h"
#include "platform/codepage.h"

using nlohmann::json;

namespace {

// The texts of one hover, in the user's language.
struct Words {
  bool japanese;
  const char* operator()(const char* english, const char* inJapanese) const {
    return japanese ? inJapanese : english;
  }
};

std::string format(const char* pattern, unsigned value) {
  char text[48];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string binary(uint32_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + (value & 1)));
    value >>= 1;
  } while (value != 0);
  return "0b" + digits;
}

// "0x0010 (16)"
std::string address(int32_t value) {
  return format("0x%04X", static_cast<unsigned>(value)) +
         format(" (%u)", static_cast<unsigned>(value));
}

std::string code(const std::string& text) { return "`" + text + "`"; }

std::string labelText(const LabelSymbol& label, Words say) {
  return std::string(say("**label** ", u8"**ラベル** ")) + code(cp932ToDisplay(label.name.c_str())) +
         "\n\n" + say("word address ", u8"ワードアドレス ") + address(label.bytePosition / 2) +
         say(", byte address ", u8"、バイトアドレス ") + address(label.bytePosition);
}

std::string numberText(uint32_t value, Words say) {
  std::string text = std::string(say("**number** ", u8"**数値** ")) + format("%u", value) + " = " +
                     format("0x%X", value) + " = " + binary(value) + " = " +
                     format("0d%u", value);
  if (value > 0xFFFF) {
    text += std::string("\n\n") + say("as a word: ", u8"ワードとしては ") +
            format("0x%04X", value & 0xFFFFu);
  }
  return text;
}

std::string defineText(const DefineSymbol& define, Words say) {
  std::string text = std::string(say("**define** ", u8"**定義** ")) +
                     code(cp932ToDisplay(define.name.c_str())) + "\n\n```\n#define " +
                     cp932ToDisplay(define.name.c_str()) + " " +
                     cp932ToDisplay(define.text.c_str()) + "\n```";
  if (define.hasValue) {
    uint32_t value = static_cast<uint32_t>(define.value);
    text += std::string("\n\n") + say("value ", u8"値 ") + format("%u", value) + " = " +
            format("0x%X", value);
  }
  return text;
}

// The bytes a string statement stores: its text, a NUL after a
// double-quoted one, and a zero byte that pads it to a whole word.
std::string stringText(const ScriptToken& token, bool bigEndian, Words say) {
  std::string bytes = token.text;
  if (token.type == TOK_DSTRING) bytes += '\0';
  if (bytes.size() % 2 != 0) bytes += '\0';
  std::string hex;
  for (char c : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += format("%02X", static_cast<unsigned char>(c));
  }
  std::string words;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    unsigned first = static_cast<unsigned char>(bytes[i]);
    unsigned second = static_cast<unsigned char>(bytes[i + 1]);
    if (!words.empty()) words += ' ';
    words += format("0x%04X", bigEndian ? first << 8 | second : second << 8 | first);
  }
  std::string text = std::string(say("**string**, stored as ", u8"**文字列**、格納されるのは ")) +
                     std::to_string(bytes.size()) + say(" bytes: ", u8" バイト: ") + code(hex);
  if (!words.empty()) {
    text += std::string("\n\n") +
            (bigEndian ? say("as big-endian words: ", u8"ビッグエンディアンのワードでは ")
                       : say("as little-endian words: ", u8"リトルエンディアンのワードでは ")) +
            code(words);
  }
  if (!token.text.empty()) {
    text += std::string("\n\n") + say("read as: ", u8"読まれる文字: ") +
            code(cp932ToDisplay(token.text.c_str()));
  }
  return text;
}

std::string keywordText(const std::string& keyword, Words say) {
  int32_t number = findKeyword(keyword.c_str());
  if (number == KW_DEFINE) return say("`#define NAME text`: a name for a text", u8"`#define 名前 テキスト`: テキストに名前を付けます");
  if (number == KW_INCLUDE) return say("`#include \"file\"`: the file's script, here", u8"`#include \"ファイル\"`: そのファイルのスクリプトをここに");
  if (number == KW_OFFSET) return say("`#offset address`: zero words up to the word address", u8"`#offset アドレス`: そのワードアドレスまで 0 で埋めます");
  if (number == KW_PARAM) return say("`param(...)`: any number of arguments", u8"`param(...)`: 引数の数は自由");
  return keyword + "(...): " + say("exactly ", u8"引数はちょうど ") +
         std::to_string(number - KW_PARAM0) + say(" arguments", u8" 個");
}

std::string includeText(const Analysis& analysis, const IncludeSymbol& include, Words say) {
  return std::string(say("**include** ", u8"**インクルード** ")) +
         code(cp932ToDisplay(analysis.files[static_cast<size_t>(include.file)].name.c_str()));
}

// Markdown without its marks, for a client that shows plain text.
std::string plain(const std::string& markdown) {
  std::string text;
  for (size_t i = 0; i < markdown.size(); ++i) {
    if (markdown.compare(i, 4, "```\n") == 0) {
      i += 3;
    } else if (markdown.compare(i, 2, "**") == 0) {
      i += 1;
    } else if (markdown[i] != '`') {
      text += markdown[i];
    }
  }
  return text;
}

std::string hoverText(const Analysis& a, const PlaceSymbol& symbol, Words say) {
  switch (symbol.kind) {
    case PlaceSymbol::kLabel: return labelText(*symbol.label, say);
    case PlaceSymbol::kDefine: return defineText(*symbol.define, say);
    case PlaceSymbol::kInclude: return includeText(a, *symbol.include, say);
    case PlaceSymbol::kKeyword: return keywordText(symbol.token.text, say);
    case PlaceSymbol::kNumber: return numberText(static_cast<uint32_t>(symbol.token.value), say);
    case PlaceSymbol::kString: return stringText(symbol.token, a.settings.bigEndian, say);
    default: return "";
  }
}

}  // namespace

json Server::hover(const json& params) {
  RequestPlace place;
  PlaceSymbol symbol;
  if (!requestSymbol(params, place, symbol)) return nullptr;
  std::string text =
      hoverText(*place.analysis, symbol, Words{language_ == Language::Japanese});
  if (text.empty()) return nullptr;
  json contents = client_.markdown ? json{{"kind", "markdown"}, {"value", text}}
                                   : json{{"kind", "plaintext"}, {"value", plain(text)}};
  return {{"contents", contents}, {"range", tokenRange(*place.analysis, place.file, symbol.token)}};
}
