// The listing of a conversion: for every source line that stored words, the
// word address, the words (eight a row, continued below), the file and line
// and the line as written; where each included file begins and ends. Words
// that were filled in once their label was known carry a mark. The words are
// read from the finished image in its byte order, so every one shows its
// final value.
#pragma once
#include <string>

#include "cli/conversion_log.h"
#include "cli/word_image.h"

// script names the conversion's script (code page 932), as the rows do.
std::string renderListing(const ConversionLog& log, const ImageBytes& image,
                          const std::string& script);
