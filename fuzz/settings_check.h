// The properties of the settings file's reader and writer, whatever the
// file holds: the check behind the settings fuzzer and behind the test that
// replays what it found.
//
// One input is a settings file, then optionally a line "%%values" and the
// thirteen new values separated by NUL bytes (WIN_X, WIN_Y, TYPE, SCR,
// CFLAG, SFLAG, LFLAG, ENAME, SOPT, LOPT, FOPT, EXTB, EXTL; numbers in
// decimal, missing ones empty). The file is written as WLoom.ini in the
// program's folder, and the store runs load, change, save, load again:
//   - a file the store refuses (one with a byte-order mark that its bytes
//     break, or holding a text of ours with no code page 932 form) is left
//     byte for byte as it was; a file without a mark is never refused;
//   - the saved file keeps its encoding (the same mark, or none) and is
//     not refused when it is read again;
//   - what is read after the save is what was saved, field for field (a
//     text cut at a line break, which no line can hold; in a Unicode file
//     the text's characters);
//   - every line of the file that is not one of the thirteen keys is still
//     there, byte for byte and in its order (compared as characters in a
//     Unicode file);
//   - saving again what was read changes no byte;
//   - no temporary file is left beside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when every property held, else what failed first. folder is an
// empty folder that the check may use as the program's folder.
std::string checkSettingsRoundTrip(const uint8_t* data, size_t size, const std::string& folder);
