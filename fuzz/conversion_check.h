// The properties that every conversion keeps, whatever the script: the
// check behind the conversion fuzzer and behind the regression test that
// replays what the fuzzer found.
//
// One input describes a few files. The first part is the main script; the
// parts after it, each introduced by a line "%%file", become the files that
// the main script may include: a.txt, b.txt, sub/c.txt and d.txt, in that
// order, all in the main script's folder (further parts are ignored). The
// files are written to a work folder and converted through the real driver
// three times: big-endian, little-endian, and big-endian once more with
// every lone line feed written as CR LF. After each conversion:
//   - either the output holds exactly writePos bytes, the bytes of the
//     image, or the conversion failed, reported an error and left the
//     earlier output byte for byte as it was;
//   - no temporary or partial file is left in the folders;
//   - every script is unchanged, every reader closed, no descriptor leaked;
//   - a compile error has a code with a message and a location in the
//     work folder.
// Across the three: both byte orders reach the same verdict at the same
// place, and their images differ only by words whose two bytes are swapped;
// CR LF line ends give exactly what lone line feeds give. A fourth
// conversion, big-endian, runs with a recorder that checks what it is told
// (core/conversion_recorder.h), and must give what the first gave.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Makes an empty work folder (under $TMPDIR, else /dev/shm, else /tmp);
// empty on failure.
std::string makeWorkFolder(const char* prefix);
// Removes the work folder and everything in it.
void removeWorkFolder(const std::string& folder);

// Writes the scripts of one input into folder (main.txt and the included
// files, with the folder "sub"); false when a file could not be written.
bool writeInputFiles(const uint8_t* data, size_t size, const std::string& folder);

// Runs the conversions of one input in folder and checks them. Empty when
// every property held, else what failed first.
std::string checkConversion(const uint8_t* data, size_t size, const std::string& folder);
