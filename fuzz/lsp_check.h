// The properties of the language server's reading and of its documents,
// whatever a client sends: the check behind the server's fuzzer and behind
// the test that replays what it found.
//
// One input is read twice.
//
// As the bytes a client writes, handed to the server in pieces (of a size
// that the input's length picks, from 1 to 13 bytes) until it ends:
//   - the server's output is frames of JSON-RPC 2.0 messages, each a
//     response with exactly one of a result and an error, or a notification;
//   - every request up to the first exit is answered exactly once, under
//     its id; every message that can't be read, or is no request, under a
//     null id when it had no readable one;
//   - every document left open maps each byte offset to a position and
//     back to the start of the character it lies in, and its foreign
//     characters are "?" bytes in order.
//
// As a program of edits, a byte at a time: the byte's low two bits choose
// to open a text, to replace a range, to replace the whole text, or to
// compare every position; the bytes after it give the text (each byte a
// character from a small alphabet of ASCII, line ends, double-byte and
// half-width characters, and characters code page 932 can't hold, one
// beyond the basic plane) and the range's lines and characters. The same
// edits go to a plain model of what the editor holds (code points, with
// the protocol's lines and UTF-16 units counted by the book):
//   - the store's bytes and foreign characters are always those of the
//     model's whole text turned into code page 932 at once;
//   - every position of the model, at and past the ends of its lines and
//     between the two units of a wide character, maps to the offset of the
//     model's own reckoning, and back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

/// Empty when every property held, else what failed first.
std::string checkLanguageServer(const uint8_t* data, size_t size);
