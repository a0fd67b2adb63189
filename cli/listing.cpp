#include "cli/listing.h"

#include <algorithm>

namespace {

constexpr int32_t kWordsPerRow = 8;
constexpr size_t kWordColumn = 6;  // four digits, the mark and a blank
constexpr char kPatchedMark = '\'';

std::string locationOf(const ListingEntry& entry) {
  return entry.file + ":" + std::to_string(entry.line);
}

void endRow(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
}

void padTo(std::string& out, size_t rowStart, size_t column) {
  size_t at = out.size() - rowStart;
  if (at < column) out.append(column - at, ' ');
}

}  // namespace

std::string renderListing(const ConversionLog& log, const ImageBytes& bytes,
                          const std::string& script) {
  WordImage image(bytes);
  std::vector<bool> patched(static_cast<size_t>(image.wordCount()), false);
  for (int32_t at : log.patched()) {
    if (at / 2 < image.wordCount()) patched[static_cast<size_t>(at / 2)] = true;
  }
  size_t locationWidth = 0;
  for (const ListingEntry& entry : log.listing()) {
    if (entry.kind == ListingEntry::WORDS) {
      locationWidth = std::max(locationWidth, locationOf(entry).size());
    }
  }
  const size_t wordsEnd = 6 + kWordsPerRow * kWordColumn;  // where the location begins

  std::string out = "Listing of " + script + ", " +
                    (bytes.bigEndian ? "big-endian" : "little-endian") + ", " +
                    std::to_string(image.wordCount()) + " words\n";
  out += "ADDR  WORDS (' filled in once its label was known)\n\n";
  for (const ListingEntry& entry : log.listing()) {
    if (entry.kind != ListingEntry::WORDS) {
      out += entry.kind == ListingEntry::INCLUDE_BEGINS ? "----  include begins: "
                                                        : "----  include ends: ";
      out += entry.file;
      out += '\n';
      continue;
    }
    int32_t first = entry.from / 2;
    int32_t end = (entry.to + 1) / 2;
    size_t rowStart = out.size();
    appendHexAtLeast(out, static_cast<uint32_t>(first), 4);
    out += "  ";
    if (entry.fill) {
      int32_t n = end - first;
      out += "(" + std::to_string(n) + (n == 1 ? " zero word)" : " zero words)");
      end = first;  // no rows of words below
    }
    for (int32_t w = first; w < end && w < first + kWordsPerRow; ++w) {
      appendHex(out, image.word(w), 4);
      out += patched[static_cast<size_t>(w)] ? kPatchedMark : ' ';
      out += ' ';
    }
    padTo(out, rowStart, wordsEnd);
    std::string location = locationOf(entry);
    out += location;
    out.append(locationWidth - location.size() + 2, ' ');
    out += entry.text;
    endRow(out);
    for (int32_t row = first + kWordsPerRow; row < end; row += kWordsPerRow) {
      appendHexAtLeast(out, static_cast<uint32_t>(row), 4);
      out += "  ";
      for (int32_t w = row; w < end && w < row + kWordsPerRow; ++w) {
        appendHex(out, image.word(w), 4);
        out += patched[static_cast<size_t>(w)] ? kPatchedMark : ' ';
        out += ' ';
      }
      endRow(out);
    }
  }
  return out;
}
