// Linux has no interface language of its own: without a locale variable a
// program runs in the C locale.
#include "platform/interface_language.h"

bool interfaceLanguageIsJapanese() { return false; }
