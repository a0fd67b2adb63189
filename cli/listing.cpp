#include "cli/listing.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kWordsPerRow = 8;
constexpr size_t kAddressColumn = 13;  // four digits of the word, five of the byte, blanks
constexpr size_t kWordColumn = 6;     // four digits, the mark and a blank
constexpr size_t kLocationColumn = kAddressColumn + kWordsPerRow * kWordColumn;
constexpr char kPatchedMark = '\'';

size_t digitsOf(int32_t n) {
  size_t digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// Builds the listing row by row. The words of a row, four digits and a mark
// each, are most of what a listing holds: they go into the row in place.
class ListingText {
 public:
  ListingText(const ConversionLog& log, const WordImage& image)
      : files_(log.files()), image_(image),
        patched_(static_cast<size_t>(image.wordCount()), 0) {
    for (int32_t at : log.patched()) {
      if (at / 2 < image.wordCount()) patched_[static_cast<size_t>(at / 2)] = 1;
    }
    for (const ListingEntry& entry : log.listing()) {
      if (entry.kind == ListingEntry::WORDS || entry.kind == ListingEntry::LABEL) {
        locationWidth_ = std::max(locationWidth_, locationWidthOf(entry));
      }
    }
    out_.reserve(static_cast<size_t>(image.wordCount()) * 20 + 256);
  }

  std::string& text() { return out_; }

  // ADDR and up to eight words from first; for the first row of a line its
  // location and text follow.
  void row(int32_t first, int32_t end, const ListingEntry* line) {
    size_t rowStart = out_.size();
    addresses(first);
    char words[kWordsPerRow * kWordColumn];
    size_t n = 0;
    for (int32_t w = first; w < end && w < first + kWordsPerRow; ++w, n += kWordColumn) {
      slot(words + n, w);
    }
    out_.append(words, n);
    if (line != nullptr) {
      location(rowStart, *line);
    } else {
      while (out_.back() == ' ') out_.pop_back();
    }
    out_ += '\n';
  }

  // The row of an "#offset": how many zero words it stored, not each one.
  void fillRow(int32_t first, int32_t end, const ListingEntry& line) {
    size_t rowStart = out_.size();
    addresses(first);
    int32_t n = end - first;
    out_ += "(" + std::to_string(n) + (n == 1 ? " zero word)" : " zero words)");
    location(rowStart, line);
    out_ += '\n';
  }

  // The row of "@name": where the label points, and its name.
  void labelRow(const ListingEntry& label) {
    size_t rowStart = out_.size();
    addresses(label.from / 2);
    out_ += '@';
    out_ += label.label;
    location(rowStart, label);
    out_ += '\n';
  }

  void includeRow(const ListingEntry& entry) {
    out_ += entry.kind == ListingEntry::INCLUDE_BEGINS ? "----  include begins: "
                                                       : "----  include ends: ";
    out_ += fileOf(entry);
    out_ += '\n';
  }

 private:
  const std::string& fileOf(const ListingEntry& entry) const {
    return files_[static_cast<size_t>(entry.file)];
  }

  size_t locationWidthOf(const ListingEntry& entry) const {
    return fileOf(entry).size() + 1 + digitsOf(entry.line);
  }

  // The word address and the byte address of word w.
  void addresses(int32_t w) {
    appendHexAtLeast(out_, static_cast<uint32_t>(w), 4);
    out_ += "  ";
    appendHexAtLeast(out_, static_cast<uint32_t>(w) * 2, 5);
    out_ += "  ";
  }

  void slot(char* at, int32_t w) const {
    static const char kDigits[] = "0123456789ABCDEF";
    uint16_t value = image_.word(w);
    at[0] = kDigits[value >> 12];
    at[1] = kDigits[(value >> 8) & 0xF];
    at[2] = kDigits[(value >> 4) & 0xF];
    at[3] = kDigits[value & 0xF];
    at[4] = patched_[static_cast<size_t>(w)] != 0 ? kPatchedMark : ' ';
    at[5] = ' ';
  }

  // FILE:LINE in the location column, then the line's text as it is
  // written, blanks and all.
  void location(size_t rowStart, const ListingEntry& line) {
    size_t at = out_.size() - rowStart;
    if (at < kLocationColumn) {
      out_.append(kLocationColumn - at, ' ');
    } else if (out_.back() != ' ') {
      out_ += "  ";  // a long label's name
    }
    out_ += fileOf(line);
    out_ += ':';
    char digits[12];
    size_t n = digitsOf(line.line);
    for (int32_t v = line.line, i = static_cast<int32_t>(n) - 1; i >= 0; --i, v /= 10) {
      digits[i] = static_cast<char>('0' + v % 10);
    }
    out_.append(digits, n);
    if (line.text.empty()) return;
    out_.append(locationWidth_ - locationWidthOf(line) + 2, ' ');
    out_ += line.text;
  }

  const std::vector<std::string>& files_;
  const WordImage& image_;
  std::vector<uint8_t> patched_;
  size_t locationWidth_ = 0;
  std::string out_;
};

}  // namespace

std::string renderListing(const ConversionLog& log, const ImageBytes& bytes,
                          const std::string& script) {
  WordImage image(bytes);
  ListingText listing(log, image);
  std::string& out = listing.text();
  out += "Listing of " + script + ", " + (bytes.bigEndian ? "big-endian" : "little-endian") +
         ", " + std::to_string(image.wordCount()) + " words\n";
  out += "WORD  BYTE   WORDS (' filled in once its label was known)\n\n";
  for (const ListingEntry& entry : log.listing()) {
    if (entry.kind == ListingEntry::LABEL) {
      listing.labelRow(entry);
      continue;
    }
    if (entry.kind != ListingEntry::WORDS) {
      listing.includeRow(entry);
      continue;
    }
    int32_t first = entry.from / 2;
    int32_t end = std::min((entry.to + 1) / 2, image.wordCount());
    if (entry.fill) {
      listing.fillRow(first, end, entry);
      continue;
    }
    listing.row(first, end, &entry);
    for (int32_t row = first + kWordsPerRow; row < end; row += kWordsPerRow) {
      listing.row(row, end, nullptr);
    }
  }
  return std::move(out);
}
