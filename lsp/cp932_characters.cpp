#include "lsp/cp932_characters.h"

#include <cstdint>

#include "platform/codepage.h"

namespace {

bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Whether the code page has a character for a lead and a trail byte, asked
// of the platform's converter once per pair and kept: 0 not yet asked, 1 a
// character, 2 none.
bool pairIsCharacter(unsigned char lead, unsigned char trail) {
  static uint8_t known[0x10000];
  uint8_t& state = known[lead << 8 | trail];
  if (state == 0) {
    const char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), '\0'};
    std::string utf8;
    state = cp932ToUtf8(pair, utf8) ? 1 : 2;
  }
  return state == 1;
}

}  // namespace

size_t cp932CharacterLength(const char* text, size_t at, size_t end) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  if (!isLeadByte(lead) || at + 1 >= end) return 1;
  unsigned char trail = static_cast<unsigned char>(text[at + 1]);
  if (!isTrailByte(trail)) return 1;
  return pairIsCharacter(lead, trail) ? 2 : 1;
}
