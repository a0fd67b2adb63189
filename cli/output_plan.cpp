#include "cli/output_plan.h"

#include "cli/c_identifier.h"
#include "cli/cli_texts.h"
#include "cli/create_failure_text.h"
#include "cli/depfile.h"
#include "diag/message_text.h"
#include "core/session.h"
#include "platform/codepage.h"
#include "platform/file_handle.h"
#include "platform/file_names.h"
#include "platform/system_path.h"

namespace {

// "image", "listing" and the like, for the usage errors that name them.
CliText kindText(OutputKind kind) {
  switch (kind) {
    case OutputKind::kImage: return CliText::kKindImage;
    case OutputKind::kDependencyFile: return CliText::kKindDependencyFile;
    case OutputKind::kListing: return CliText::kKindListing;
    case OutputKind::kMap: break;
  }
  return CliText::kKindMap;
}

// The working folder as the conversion names files (code page 932, with its
// separator), or "" when it has no such name. The script goes by its
// absolute path, so its files do too; in these outputs they are named as
// the user named them from here, relative to this folder where they lie
// inside it.
std::string workingFolder() {
  std::string system;
  std::string cp932;
  if (!absoluteSystemPath(".", system) || !fromSystemPath(system.c_str(), cp932)) return "";
  if (cp932.empty() || (cp932.back() != '/' && cp932.back() != '\\')) cp932 += '/';
  return cp932;
}

}  // namespace

void OutputPlan::addExtraCp932(OutputKind kind, std::string path, OutputWriter& writer) {
  paths_[extraCount_] = std::move(path);
  extras_[extraCount_].kind = kind;
  extras_[extraCount_].writer = &writer;
  ++extraCount_;
}

int OutputPlan::addExtra(OutputKind kind, const std::string& systemPath, OutputWriter& writer,
                         std::string& error, Language language) {
  std::string path;
  if (!fromSystemPath(systemPath.c_str(), path)) {
    error = unnamedRefusal(systemPath, language);
    return 1;
  }
  if (namesDataStream(path.c_str())) {
    error = dataStreamRefusal(systemPath, language);
    return 1;
  }
  addExtraCp932(kind, std::move(path), writer);
  return 0;
}

int OutputPlan::prepare(const CliOptions& options, ConversionRequest& request,
                        std::string& error, Language language) {
  std::string symbol = options.symbol.empty() ? cNameOf(scriptBaseName) : options.symbol;
  if (options.format != ImageFormat::Bin || options.depth > 0) {
    image_ = std::make_unique<ImageFileWriter>(options.lineEnds, options.format, options.depth,
                                               options.fill, symbol, scriptBaseName, options.base,
                                               language);
    request.imageWriter = image_.get();
  }
  bool recording = options.depfile || !options.listingPath.empty() || !options.mapPath.empty() ||
                   options.watch;
  if (!recording) return 0;
  log_ = std::make_unique<ConversionLog>(!options.listingPath.empty(), workingFolder());
  request.recorder = log_.get();

  // An image name that doesn't fit fails the conversion with its own message.
  char outputName[2 * kSystemPathSize];
  if (!outputNameOf(request, outputName, sizeof outputName)) return 0;

  // The null device takes the image and keeps nothing: it gives a
  // dependency file neither a name beside it nor a target.
  bool imageNowhere = namesNullDevice(outputName);
  if (imageNowhere && options.depfile && (options.depfilePath.empty() || options.depTarget.empty())) {
    error = cliText(CliText::kNowhereDepfile, language);
    return 2;
  }
  int status = 0;
  if (options.depfile) {
    // The target is the output's name, or -MT's text with its variables.
    MakeNameUse use;
    use.target = true;
    use.variables = !options.depTarget.empty();
    std::string shownOutput = log_->shown(outputName);
    std::string target;
    MakeNameFault why = use.variables ? makeEscaped(options.depTarget, use, target)
                                      : makeEscapedFile(shownOutput, use, target);
    if (why) {
      std::string name = use.variables ? options.depTarget : cp932ToDisplay(shownOutput.c_str());
      error = depfileRefusal(name, why, language, false);
      return 1;
    }
    depfile_ = std::make_unique<DepfileWriter>(options.lineEnds, *log_, target, options.depPhony,
                                               language);
    if (options.depfilePath.empty()) {
      addExtraCp932(OutputKind::kDependencyFile, std::string(outputName) + ".d", *depfile_);
    } else {
      status =
          addExtra(OutputKind::kDependencyFile, options.depfilePath, *depfile_, error, language);
    }
  }
  if (status == 0 && !options.listingPath.empty()) {
    listing_ = std::make_unique<ListingWriter>(options.lineEnds, *log_,
                                               log_->shown(request.scriptPath));
    status = addExtra(OutputKind::kListing, options.listingPath, *listing_, error, language);
  }
  if (status == 0 && !options.mapPath.empty()) {
    map_ = std::make_unique<MapWriter>(options.lineEnds, *log_, options.mapAsC, options.mapPrefix,
                                       options.format == ImageFormat::C ? symbol : "", language);
    status = addExtra(OutputKind::kMap, options.mapPath, *map_, error, language);
  }
  if (status != 0) return status;

  // Two outputs that are one file would leave only the last of them,
  // however differently they are spelt. An image that goes to standard
  // output is no file, and the null device keeps nothing to lose.
  for (int32_t i = 0; i < extraCount_; ++i) {
    std::string what = cliText(kindText(extras_[i].kind), language);
    if (namesNullDevice(paths_[i].c_str())) continue;
    if (!request.imageToReport && writtenAsOneFile(paths_[i].c_str(), outputName)) {
      error = cliText(CliText::kSameFileAsImage, language, {what});
      return 2;
    }
    for (int32_t j = 0; j < i; ++j) {
      if (writtenAsOneFile(paths_[j].c_str(), paths_[i].c_str())) {
        error = cliText(CliText::kSameFiles, language,
                        {cliText(kindText(extras_[j].kind), language), what});
        return 2;
      }
    }
  }
  for (int32_t i = 0; i < extraCount_; ++i) extras_[i].path = paths_[i].c_str();
  request.extraOutputs = extras_;
  request.extraOutputCount = extraCount_;
  return 0;
}
