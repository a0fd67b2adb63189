// The files wordloomc asks the conversion to write, each an OutputWriter:
// the image in a chosen format, the dependency file, the listing and the
// symbol map. Each builds its whole text before anything is created, so a
// file that can't be made is refused with its reason while no file has been
// touched; the conversion then writes each through a temporary. Every one
// is a text (but the image in bin), its lines ended as the run asks.
#pragma once
#include <cstdint>
#include <string>

#include "cli/conversion_log.h"
#include "cli/image_formats.h"
#include "cli/line_ends.h"
#include "core/conversion.h"

// What the writers share: the line ends of their texts.
class TextFileWriter : public OutputWriter {
 protected:
  explicit TextFileWriter(LineEnds ends) : ends_(ends) {}
  const LineEnds ends_;
};

class ImageFileWriter : public TextFileWriter {
 public:
  // depth 0: the image as long as it is. symbol names a C array, header is
  // the text of an S0 record, base the address of the first byte (word)
  // where the format has addresses; a refusal is told in language.
  ImageFileWriter(LineEnds ends, ImageFormat format, int32_t depth, uint16_t fill,
                  std::string symbol, std::string header, uint32_t base, Language language);
  const char* refusal(const ImageBytes& image) override;
  bool write(FileHandle& file, const ImageBytes& image) override;
  // The whole file, for a front end that writes it elsewhere.
  std::string render(const ImageBytes& image) const;

 private:
  ImageFormat format_;
  int32_t depth_;
  uint16_t fill_;
  std::string symbol_;
  std::string header_;
  uint32_t base_;
  Language language_;
  std::string reason_;
};

class DepfileWriter : public TextFileWriter {
 public:
  // target as make is to read it; the files come from log.
  DepfileWriter(LineEnds ends, const ConversionLog& log, std::string target, bool phony,
                Language language);
  const char* refusal(const ImageBytes& image) override;
  bool write(FileHandle& file, const ImageBytes& image) override;

 private:
  const ConversionLog& log_;
  std::string target_;
  bool phony_;
  Language language_;
  std::string text_;
  std::string reason_;
};

class ListingWriter : public TextFileWriter {
 public:
  ListingWriter(LineEnds ends, const ConversionLog& log, std::string script);
  bool write(FileHandle& file, const ImageBytes& image) override;

 private:
  const ConversionLog& log_;
  std::string script_;
};

class MapWriter : public TextFileWriter {
 public:
  // asC: a C header of #define constants, their names after prefix;
  // cArray: the name of the C array written beside it, or "".
  MapWriter(LineEnds ends, const ConversionLog& log, bool asC, std::string prefix,
            std::string cArray, Language language);
  const char* refusal(const ImageBytes& image) override;
  bool write(FileHandle& file, const ImageBytes& image) override;

 private:
  const ConversionLog& log_;
  bool asC_;
  std::string prefix_;
  std::string cArray_;
  Language language_;
  std::string text_;
  std::string reason_;
};
