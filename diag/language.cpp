#include "diag/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/interface_language.h"

Language languageOf(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || value[0] == '\0') continue;
    return std::strncmp(value, "ja", 2) == 0 ? Language::Japanese : Language::English;
  }
  return Language::English;
}

// A shell on Windows seldom sets a locale variable; where one is set (as
// the shells of Git and MSYS do) it decides there too, as it does for the
// other programs run from that shell.
Language userLanguage() {
  const char* lcAll = std::getenv("LC_ALL");
  const char* lcMessages = std::getenv("LC_MESSAGES");
  const char* lang = std::getenv("LANG");
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && value[0] != '\0') return languageOf(lcAll, lcMessages, lang);
  }
  return interfaceLanguageIsJapanese() ? Language::Japanese : Language::English;
}
