// The warnings of a conversion: each trap that a scan finds goes to the
// report as it is found, with the file now read and the #include lines
// that led to it (or the command line, for a define of the request), and
// the conversion goes on, unless the request makes warnings errors.
#include "core/conversion.h"
#include "core/converter.h"

ErrorCode Converter::warn(CompileWarning& warning) {
  static IncludeSite chain[kIncludeDepths];
  if (seedingDefine > 0) {
    warning.file = kCommandLineFile;
    warning.line = seedingDefine;
    warning.fromCommandLine = true;
  } else {
    warning.file = currentFileName();
    warning.includeDepth = includeChain(chain);
    warning.includedFrom = chain;
  }
  if (report != nullptr) report->warning(warning);
  if (warningsAsErrors == 0) return ERR_NONE;
  errorLine = warning.line;
  return failAt(ERR_WARNING, warning.column);
}

ErrorCode reportTrap(CompileWarning& warning) { return converter.warn(warning); }
