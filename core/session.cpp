/*
 * Fills the process-wide script and error buffers from one splitPath pass; the bounded copies cut
 * a path of 1024 bytes or more in lastErrorFile.
 */
#include "core/session.h"

#include <cstdio>

#include "core/split_path.h"
#include "core/text.h"

char scriptDirectory[kSessionTextSize];
char scriptBaseName[kSessionTextSize];
char lastErrorFile[kSessionTextSize];
int32_t lastErrorLine;

void setCurrentScript(const char* path) {
  PathParts parts;
  splitPath(path, parts);
  std::snprintf(scriptDirectory, sizeof scriptDirectory, "%s%s", parts.drive, parts.directory);
  copyText(scriptBaseName, parts.baseName);
  copyText(lastErrorFile, path);
  lastErrorLine = 0;
}
