// What one run of wordloomc asks of its conversion beyond the image's
// bytes: the image's format and padding, the dependency file, the listing
// and the symbol map, with the recorder they are made from. It owns the
// writers and the names, so it must outlive the conversion it prepares.
#pragma once
#include <memory>
#include <string>

#include "cli/conversion_log.h"
#include "cli/options.h"
#include "cli/output_writers.h"
#include "core/conversion.h"

class OutputPlan {
 public:
  // Fills in request's image writer, extra files and recorder from options,
  // for the script made current (core/session.h) and request's output. 0
  // when ready; else the exit status, 1 with the line to print in error, or
  // 2 (a usage error) with the reason, in language.
  int prepare(const CliOptions& options, ConversionRequest& request, std::string& error,
              Language language);
  // The writer of the image's form; null for its bytes as they are.
  const ImageFileWriter* imageWriter() const { return image_.get(); }
  // What the conversion read; null when nothing asked for it.
  const ConversionLog* log() const { return log_.get(); }

 private:
  int addExtra(OutputKind kind, const std::string& systemPath, OutputWriter& writer,
               std::string& error, Language language);
  void addExtraCp932(OutputKind kind, std::string path, OutputWriter& writer);

  std::unique_ptr<ConversionLog> log_;
  std::unique_ptr<ImageFileWriter> image_;
  std::unique_ptr<DepfileWriter> depfile_;
  std::unique_ptr<ListingWriter> listing_;
  std::unique_ptr<MapWriter> map_;
  std::string paths_[kMaxExtraOutputs];  // code page 932, as the conversion names files
  ExtraOutput extras_[kMaxExtraOutputs];
  int32_t extraCount_ = 0;
};
