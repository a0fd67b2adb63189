/*
 * Decides by the first source that is not empty, and by its first two letters alone. Without a
 * client locale, LC_ALL=C and LANG=ja_JP.UTF-8 give English, since LANG is then not looked at.
 */
#include "lsp/message_language.h"

#include <cstdlib>
#include <cstring>

#include "platform/interface_language.h"

namespace {

MessageLanguage ofLocale(const char* locale) {
  return std::strncmp(locale, "ja", 2) == 0 ? MessageLanguage::kJapanese
                                            : MessageLanguage::kEnglish;
}

}  // namespace

MessageLanguage messageLanguage(const std::string* clientLocale) {
  if (clientLocale != nullptr && !clientLocale->empty()) return ofLocale(clientLocale->c_str());
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return ofLocale(value);
  }
  return interfaceLanguageIsJapanese() ? MessageLanguage::kJapanese : MessageLanguage::kEnglish;
}
