// UTF-8 a character at a time, for the texts the program turns between
// encodings itself (settings files in UTF-8 or UTF-16, an editor's text).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One character of UTF-8 at text[pos], its code point and its length;
// false for bytes that are not UTF-8 (a stray or missing continuation, a
// truncated or overlong form, a surrogate, beyond U+10FFFF).
bool nextUtf8(const std::string& text, size_t pos, uint32_t& code, size_t& length);

// code (at most U+10FFFF) as UTF-8 at the end of out.
void appendUtf8(std::string& out, uint32_t code);
