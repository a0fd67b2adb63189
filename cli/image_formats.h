// The forms wordloomc writes an image in, for the memories it goes into:
// the plain bytes, Intel HEX by bytes and by 16-bit words, Motorola
// S-records, Verilog $readmemh data, Quartus MIF, Vivado COE and a C
// header. Each is built whole in memory from a WordImage and written in one
// piece.
#pragma once
#include <cstdint>
#include <string>

#include "cli/word_image.h"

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

// The file's bytes. symbol names the C array; header is the S0 record's text.
std::string renderImage(ImageFormat format, const WordImage& image, const std::string& symbol,
                        const std::string& header);
