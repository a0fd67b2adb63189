// The language of wordloomc's and the language server's messages: Japanese
// when the user's locale asks for it, English otherwise. The window always
// speaks Japanese.
#pragma once

enum class Language { English, Japanese };

// The locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG (any of
// them may be null); Japanese is a value that begins with "ja". Decided by
// the text alone, so no locale needs to be installed.
Language languageOf(const char* lcAll, const char* lcMessages, const char* lang);
// languageOf the process's environment; where none of the three is set,
// the language of the user's interface (platform/interface_language.h: on
// Windows the display language, on Linux English).
Language userLanguage();
