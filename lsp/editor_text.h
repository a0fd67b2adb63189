// The text an editor sends (UTF-8, as it came in the protocol's JSON) as a
// file in code page 932 holds it, which is how the compiler reads scripts.
//
// Each character becomes its code page 932 form when it has one that reads
// back as the same character. One that has none, or only a look-alike (the
// yen sign, which converters and editors write as the backslash 0x5C, the
// overline as the tilde 0x7E, the wave dash as the full-width tilde), is
// held as a "?" (what an editor writes in its place when it saves the file
// in that code page) and noted as a foreign character, so that it is
// reported rather than guessed at.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A character of the editor's text that code page 932 can't hold: the "?"
// that stands for it in the 932 text, and what it is.
struct ForeignCharacter {
  size_t offset = 0;       // the byte of its "?" in the 932 text
  uint32_t codePoint = 0;  // the character the editor holds
  // UTF-16 code units the editor counts for it: 2 beyond the basic plane.
  uint32_t units = 1;
};

struct Cp932Text {
  std::string bytes;
  std::vector<ForeignCharacter> foreign;  // by offset
};

// utf8 as code page 932. A byte sequence that is not UTF-8 (the protocol's
// JSON never delivers one) counts as a foreign U+FFFD for each byte.
Cp932Text editorTextToCp932(const std::string& utf8);

// The UTF-8 form of one code point, for the messages that name a foreign
// character.
std::string utf8Of(uint32_t codePoint);
