// Characters of the editor's text that code page 932 can't hold, shown as
// warnings at each of them: the script the compiler reads holds a "?"
// there, and a file saved in that code page loses the character. They go
// out with the document's other diagnostics (diagnostics.cpp) whenever its
// text changes (once its conversion has run, for a file), first in the
// list, and are gone once none is left and when the document is closed.
#include <cstdio>

#include "lsp/server.h"

using nlohmann::json;

namespace {

constexpr int kWarning = 2;

std::string codePointName(uint32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

std::string foreignMessage(const ForeignCharacter& c, Language language) {
  std::string character = utf8Of(c.codePoint);
  if (language == Language::Japanese) {
    return u8"「" + character + u8"」(" + codePointName(c.codePoint) +
           u8") はスクリプトの文字コード (コードページ932) で書けない文字です。"
           u8"「?」として読まれ、その文字コードで保存すると失われます";
  }
  return "\"" + character + "\" (" + codePointName(c.codePoint) +
         ") can't be written in code page 932, the scripts' encoding: it is read as \"?\", "
         "and saving the file in that code page loses it";
}

std::string moreMessage(size_t count, Language language) {
  if (language == Language::Japanese) {
    return u8"ここから先にもコードページ932で書けない文字が " + std::to_string(count) +
           u8" 個あります";
  }
  return std::to_string(count) + " more characters from here on can't be written in code page 932";
}

json rangeOf(const DocumentText& text, size_t offset) {
  LspPosition start = text.positionOf(offset);
  LspPosition end = text.positionOf(offset + 1, true);
  return {{"start", {{"line", start.line}, {"character", start.character}}},
          {"end", {{"line", end.line}, {"character", end.character}}}};
}

}  // namespace

json Server::foreignDiagnostics(const Document& document) const {
  const std::vector<ForeignCharacter>& foreign = document.text.foreign();
  json diagnostics = json::array();
  for (size_t i = 0; i < foreign.size() && i <= kMaxForeignReports; ++i) {
    bool last = i == kMaxForeignReports;
    diagnostics.push_back({{"range", rangeOf(document.text, foreign[i].offset)},
                           {"severity", kWarning},
                           {"source", "wordloom"},
                           {"message", last ? moreMessage(foreign.size() - i, language_)
                                            : foreignMessage(foreign[i], language_)}});
  }
  return diagnostics;
}
