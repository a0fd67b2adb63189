// The language of the user's interface, for a program that has no locale
// variable (LC_ALL, LC_MESSAGES, LANG) to go by. On Windows, where a shell
// seldom sets one, it is the user's display language
// (GetUserDefaultUILanguage); Linux has none beyond those variables, and a
// program without them runs in the C locale, in English.
#pragma once

// True when the user's interface language is Japanese: on Windows when the
// primary language of GetUserDefaultUILanguage is LANG_JAPANESE; never on
// Linux.
bool interfaceLanguageIsJapanese();
