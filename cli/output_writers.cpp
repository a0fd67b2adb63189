/*
 * Turns a finished image and the conversion's log into the contents of each output file. The
 * conversion asks a writer for a refusal first and has it write only when that gives null. The
 * dependency file and the map are built during refusal and kept in text_, so writing them without
 * that call would give an empty file; the image and the listing are rendered during the write
 * itself. A reason is returned as a pointer into reason_, so it holds only while the writer lives
 * and isn't asked again.
 */
#include "cli/output_writers.h"

#include <algorithm>
#include <utility>

#include "cli/cli_texts.h"
#include "cli/depfile.h"
#include "diag/message_text.h"
#include "cli/listing.h"
#include "cli/symbol_map.h"
#include "platform/codepage.h"
#include "platform/file_handle.h"

namespace {

// The length is passed as an int32_t, so a text must stay under 2 GiB.
bool writeText(FileHandle& file, const std::string& text) {
  return file.write(text.data(), static_cast<int32_t>(text.size()));
}

}  // namespace

ImageFileWriter::ImageFileWriter(LineEnds ends, ImageFormat format, int32_t depth, uint16_t fill,
                                 std::string symbol, std::string header, uint32_t base,
                                 Language language)
    : TextFileWriter(ends),
      format_(format),
      depth_(depth),
      fill_(fill),
      symbol_(std::move(symbol)),
      header_(std::move(header)),
      base_(base),
      language_(language) {}

// The reasons are the conversion's message, in code page 932.
const char* ImageFileWriter::refusal(const ImageBytes& image) {
  // This counts the image's own words, before depth and fill apply: with a depth of 256, 256 words
  // pass and 257 are refused. A depth of 0 sets no limit.
  int32_t words = WordImage(image).wordCount();
  if (depth_ > 0 && words > depth_) {
    reason_ = "wordloomc: " + cliTextCp932(CliText::kImageOverDepth, language_,
                                           {std::to_string(words), std::to_string(depth_)});
    return reason_.c_str();
  }
  // The range is checked on the same view that render writes, with depth and fill applied, not on
  // the script's own words alone.
  reason_ = addressRangeRefusal(format_, WordImage(image, depth_, fill_), base_, language_);
  if (!reason_.empty()) return reason_.c_str();
  if (formatNeedsAWord(format_) && WordImage(image, depth_, fill_).wordCount() == 0) {
    reason_ = "wordloomc: " + cliTextCp932(CliText::kImageEmpty, language_, {});
    return reason_.c_str();
  }
  return nullptr;
}

bool ImageFileWriter::write(FileHandle& file, const ImageBytes& image) {
  return writeText(file, render(image));
}

std::string ImageFileWriter::render(const ImageBytes& image) const {
  std::string text = renderImage(format_, WordImage(image, depth_, fill_), symbol_, header_, base_);
  // In a bin image a byte 0x0A is data, not a line end, and changing it would corrupt the image.
  if (format_ != ImageFormat::Bin) endLines(text, ends_);
  return text;
}

// The log is held by reference and read only in refusal, so the writer can be made before anything
// is recorded, but the log must outlive it.
DepfileWriter::DepfileWriter(LineEnds ends, const ConversionLog& log, std::string target,
                             bool phony, Language language)
    : TextFileWriter(ends),
      log_(log),
      target_(std::move(target)),
      phony_(phony),
      language_(language) {}

// The names as make and Ninja look for the files (platform/codepage.h);
// with -MP each included file is a rule's target as well.
const char* DepfileWriter::refusal(const ImageBytes& /*image*/) {
  std::vector<std::string> deps;
  for (const std::string& name : log_.distinctFiles()) {
    MakeNameUse use;
    // The first file is escaped as a prerequisite only, because deps is still empty then. With
    // phony_ set and three files, the second and third must also be fit to be targets.
    use.target = phony_ && !deps.empty();
    std::string escaped;
    if (MakeNameFault why = makeEscapedFile(name, use, escaped)) {
      reason_ = depfileRefusal(name, why, language_, true);
      return reason_.c_str();
    }
    deps.push_back(escaped);
  }
  text_ = renderDepfile(target_, deps, phony_);
  endLines(text_, ends_);
  return nullptr;
}

bool DepfileWriter::write(FileHandle& file, const ImageBytes& /*image*/) {
  return writeText(file, text_);
}

ListingWriter::ListingWriter(LineEnds ends, const ConversionLog& log, std::string script)
    : TextFileWriter(ends), log_(log), script_(std::move(script)) {}

bool ListingWriter::write(FileHandle& file, const ImageBytes& image) {
  std::string text = renderListing(log_, image, script_);
  endLines(text, ends_);
  return writeText(file, text);
}

MapWriter::MapWriter(LineEnds ends, const ConversionLog& log, bool asC, std::string prefix,
                     std::string cArray, Language language)
    : TextFileWriter(ends),
      log_(log),
      asC_(asC),
      prefix_(std::move(prefix)),
      cArray_(std::move(cArray)),
      language_(language) {}

// Two labels whose C names come out the same would make one constant of
// two, and one named like the C array would break the array's declaration
// in a program that includes the map first: refused, naming both.
const char* MapWriter::refusal(const ImageBytes& /*image*/) {
  if (!asC_) {
    text_ = renderMap(log_.labels());
    endLines(text_, ends_);
    return nullptr;
  }
  // From here names[i] belongs to sorted[i]; the messages below and renderMapHeader rely on that
  // pairing.
  std::vector<LabelRecord> sorted = sortedLabels(log_.labels());
  std::vector<std::string> names = cNamesOf(sorted, prefix_);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == cArray_) {
      reason_ = "wordloomc: " + cliTextCp932(CliText::kLabelIsArray, language_,
                                             {sorted[i].name, names[i]});
      return reason_.c_str();
    }
  }
  // Positions are sorted instead of the names themselves, which keeps the pairing and the address
  // order intact.
  std::vector<size_t> byName(names.size());
  for (size_t i = 0; i < byName.size(); ++i) byName[i] = i;
  std::sort(byName.begin(), byName.end(),
            [&names](size_t a, size_t b) { return names[a] < names[b]; });
  // Equal names are now neighbours, so one pass finds them: for a_b, c, a_b the positions 0 and 2
  // come together, ahead of 1.
  for (size_t k = 1; k < byName.size(); ++k) {
    size_t a = byName[k - 1];
    size_t b = byName[k];
    if (names[a] == names[b]) {
      reason_ = "wordloomc: " + cliTextCp932(CliText::kLabelsOneName, language_,
                                             {sorted[a].name, sorted[b].name, names[a]});
      return reason_.c_str();
    }
  }
  text_ = renderMapHeader(sorted, names);
  endLines(text_, ends_);
  return nullptr;
}

bool MapWriter::write(FileHandle& file, const ImageBytes& /*image*/) {
  return writeText(file, text_);
}
