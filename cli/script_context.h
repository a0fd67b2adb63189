// What -D and -I give a conversion: the defines made before the script's
// first line and the folders an #include is looked for in, in the
// program's form (code page 932). It owns the texts the request points
// to, so it must outlive the conversion.
#pragma once
#include <string>
#include <vector>

#include "cli/options.h"
#include "core/conversion.h"

class ScriptContext {
 public:
  // Fills in request's defines and include folders from options. 0 when
  // ready; else the exit status, 1 with the line to print in error (a
  // folder that can't be named), or 2, a usage error, with the reason (a
  // define that can't be written in code page 932), in language.
  int prepare(const CliOptions& options, ConversionRequest& request, std::string& error,
              Language language);

 private:
  std::vector<std::string> names_;
  std::vector<std::string> texts_;
  std::vector<CommandDefine> defines_;
  std::vector<std::string> folders_;
  std::vector<const char*> folderNames_;
};
