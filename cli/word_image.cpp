#include "cli/word_image.h"

WordImage::WordImage(const ImageBytes& image, int32_t depth, uint16_t fill)
    : image_(image), fill_(fill), byteCount_(image.size) {
  if (depth > 0 && 2 * static_cast<int64_t>(depth) > image.size) byteCount_ = 2 * depth;
}

// A fill word is stored in the image's byte order, like any other word.
uint8_t WordImage::byte(int32_t index) const {
  if (index < image_.size) return image_.bytes[index];
  bool high = (index % 2 == 0) == image_.bigEndian;
  return static_cast<uint8_t>(high ? fill_ >> 8 : fill_);
}

// The byte missing from an image of odd length counts as 0.
uint16_t WordImage::word(int32_t index) const {
  int32_t at = 2 * index;
  uint8_t first = byte(at);
  uint8_t second = at + 1 < byteCount_ ? byte(at + 1) : 0;
  return image_.bigEndian ? static_cast<uint16_t>(first << 8 | second)
                          : static_cast<uint16_t>(second << 8 | first);
}

void appendHex(std::string& out, uint32_t value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  char text[8];
  for (int i = digits - 1; i >= 0; --i) {
    text[i] = kDigits[value & 0xF];
    value >>= 4;
  }
  out.append(text, static_cast<size_t>(digits));
}

void appendHexAtLeast(std::string& out, uint32_t value, int digits) {
  int needed = 1;
  while (needed < 8 && (value >> (4 * needed)) != 0) ++needed;
  appendHex(out, value, needed > digits ? needed : digits);
}
