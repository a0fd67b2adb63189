// The language of the server's own texts for the user: the client's, when
// initialize names its locale (an editor shows its menus in it), else the
// user's as wordloomc takes it: the first of LC_ALL, LC_MESSAGES and LANG
// that is set, or where none is, the user's display language on Windows.
// Japanese is a value that begins with "ja".
#pragma once
#include <string>

enum class MessageLanguage { kEnglish, kJapanese };

/// clientLocale is initialize's locale, or nullptr when it gave none.
MessageLanguage messageLanguage(const std::string* clientLocale);
