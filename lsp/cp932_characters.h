// Code page 932 text as an editor reads it: character by character, each
// one UTF-16 code unit.
//
// Every character of code page 932 lies in Unicode's basic plane, so it is
// one code unit; what needs deciding is only where each character ends. A
// lead byte followed by a byte that completes a character of the code page
// is one character of two bytes. Any other byte is a character of one: a
// byte of its own in the code page, or a byte that begins no character of
// it, which an editor shows as one U+FFFD; reading goes on at the next
// byte, so the byte after a lead byte that pairs with nothing is read
// afresh (it may be a lead byte itself). This is how editors decode a
// Shift_JIS file (VS Code's decoder, and the program's own display of such
// a text), and it holds from the start of every line: no character spans a
// line end, since a line feed or a carriage return completes no lead byte.
#pragma once
#include <cstddef>

// The length in bytes (1 or 2) of the character that begins at text[at],
// in a text whose end is text[end] (at < end).
size_t cp932CharacterLength(const char* text, size_t at, size_t end);
