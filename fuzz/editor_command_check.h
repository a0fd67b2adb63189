// The properties of the editor's command line, whatever the settings and
// the file hold: the check behind the editor-command fuzzer and behind the
// test that replays what it found. Nothing is started.
//
// One input is taken twice. As a whole, it is a command line cut into words
// by splitCommandLine:
//   - no word holds a double quote, and no blank or tab outside quotes;
//   - the words hold every other byte of the line in its order;
//   - the words, each put in quotes and joined by blanks, split into the
//     same words again.
// As fields, it is three flag bytes (SFLAG, LFLAG and whether there is a
// line), four bytes of line number, then ENAME, SOPT, LOPT, FOPT and the
// file's name separated by NUL bytes, from which buildEditorCommandLine
// builds the line:
//   - it holds at most 1023 bytes and ends on a whole character;
//   - when no field holds a blank, a tab or a quote and nothing was cut, it
//     splits into exactly the editor, the options that are on, and the file
//     option run into the file's name as the system names it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when every property held, else what failed first.
std::string checkEditorCommand(const uint8_t* data, size_t size);
