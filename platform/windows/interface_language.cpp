// The user's display language, as Windows names it for the programs the
// user runs (the language of the user's interface, not of the formats of
// dates and numbers).
#include "platform/interface_language.h"

#include <windows.h>

bool interfaceLanguageIsJapanese() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}
