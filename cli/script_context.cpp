#include "cli/script_context.h"

#include <utility>

#include "cli/cli_texts.h"
#include "cli/create_failure_text.h"
#include "core/define_setting.h"
#include "platform/codepage.h"
#include "platform/file_names.h"
#include "platform/system_path.h"

// "-D NAME=TEXT" is split at its first "=" (core/define_setting.h). A
// folder goes, as the script does, by its absolute path, relative ones
// from the working folder, and ends in a separator, so that an include's
// name follows it directly.
int ScriptContext::prepare(const CliOptions& options, ConversionRequest& request,
                           std::string& error, Language language) {
  for (const std::string& define : options.defines) {
    std::string cp932;
    if (!utf8ToCp932(define.c_str(), cp932)) {
      error = cliText(CliText::kDefineCp932, language, {define});
      return 2;
    }
    auto [name, text] = splitDefineSetting(cp932);
    names_.push_back(std::move(name));
    texts_.push_back(std::move(text));
  }
  for (size_t i = 0; i < names_.size(); ++i) {
    defines_.push_back(CommandDefine{names_[i].c_str(), texts_[i].c_str()});
  }
  for (const std::string& folder : options.includeFolders) {
    std::string system;
    std::string cp932;
    if (!absoluteSystemFolder(folder.c_str(), system)) {
      error = "wordloomc: " + cliText(CliText::kFolderNotFound, language, {folder});
      return 1;
    }
    if (!fromSystemPath(system.c_str(), cp932)) {
      error = unnamedRefusal(folder, language);
      return 1;
    }
    if (namesDataStream(cp932.c_str())) {
      error = dataStreamRefusal(folder, language);
      return 1;
    }
    folders_.push_back(cp932);
  }
  for (const std::string& folder : folders_) folderNames_.push_back(folder.c_str());
  request.defines = defines_.data();
  request.defineCount = static_cast<int32_t>(defines_.size());
  request.includeFolders = folderNames_.data();
  request.includeFolderCount = static_cast<int32_t>(folderNames_.size());
  return 0;
}
