// The forms wordloomc writes an image in, for the memories it goes into:
// the plain bytes, Intel HEX by bytes and by 16-bit words, Motorola
// S-records, Verilog $readmemh data, Quartus MIF, Vivado COE and a C
// header. Each is built whole in memory from a WordImage and written in one
// piece.
#pragma once
#include <cstdint>
#include <string>

#include "cli/word_image.h"
#include "diag/language.h"

enum class ImageFormat { Bin, Ihex, IhexWord, Srec, Vmem, Mif, Coe, C };

// The format of a --format name; false when there is none of that name.
bool formatByName(const std::string& name, ImageFormat& format);
// The names, comma separated, for messages.
const char* formatNames();
// The usual extension of the format's files, without the dot.
const char* formatExtension(ImageFormat format);
// Whether a file of the format must hold one word at least (a MIF depth, a
// COE vector or a C array can't be empty).
bool formatNeedsAWord(ImageFormat format);

// Whether the format's records carry addresses, which --base moves: Intel
// HEX (by bytes, or by words for ihex-word) and S-records.
bool formatHasAddresses(ImageFormat format);
// Why the image can't be written in the format from the address base on
// (it would pass the format's last address), or "" when it can.
// In language, code page 932.
std::string addressRangeRefusal(ImageFormat format, const WordImage& image, uint32_t base,
                                Language language);

// The file's bytes. symbol names the C array; header is the S0 record's
// text; base is the address of the first byte (for ihex-word, word) in the
// formats that have addresses.
std::string renderImage(ImageFormat format, const WordImage& image, const std::string& symbol,
                        const std::string& header, uint32_t base = 0);
