/*
 * Chooses the message language from the locale variables, in the order LC_ALL, LC_MESSAGES, LANG.
 */
#include "cli/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

Language languageOf(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    // An empty variable counts as unset, so LC_ALL="" leaves the choice to LANG.
    if (value == nullptr || value[0] == '\0') continue;
    return std::strncmp(value, "ja", 2) == 0 ? Language::Japanese : Language::English;
  }
  return Language::English;
}

Language userLanguage() {
  return languageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
