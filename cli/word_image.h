// The finished image as the memory it goes into holds it: a run of 16-bit
// words from address 0, each read from the image in its own byte order (so a
// number keeps its value and a string shows as the memory will hold it),
// optionally padded to a depth with a fill word.
#pragma once
#include <cstdint>
#include <string>

#include "core/conversion.h"

class WordImage {
 public:
  // depth 0: no padding.
  WordImage(const ImageBytes& image, int32_t depth = 0, uint16_t fill = 0);

  int32_t wordCount() const { return (byteCount_ + 1) / 2; }
  uint16_t word(int32_t index) const;
  // The bytes of the image and then of the fill words, in the image's order.
  int32_t byteCount() const { return byteCount_; }
  uint8_t byte(int32_t index) const;

 private:
  ImageBytes image_;
  uint16_t fill_;
  int32_t byteCount_;
};

// Appends value as digits upper-case hexadecimal digits.
void appendHex(std::string& out, uint32_t value, int digits);
// As appendHex, with at least digits digits.
void appendHexAtLeast(std::string& out, uint32_t value, int digits);
