/*
 * Decides from a name's text whether it leaves its folder, and from two looked-up targets whether
 * they are one file, trying the strongest evidence first.
 */
#include "platform/file_names.h"

#include <cstring>

#include "platform/codepage.h"
#include "platform/write_target.h"

bool holdsFolderSeparator(const char* name) {
  for (const char* p = name; *p != '\0'; ++p) {
    if (isLeadByte(static_cast<unsigned char>(*p))) {
      // A lead byte just before the terminator has no partner; skipping two bytes would run past
      // the end.
      if (p[1] == '\0') break;
      ++p;
      continue;
    }
    if (std::strchr(kFolderSeparators, *p) != nullptr) return true;
  }
  return false;
}

namespace {

bool sameNode(const WriteTarget::Node& a, const WriteTarget::Node& b) {
  return a.device == b.device && a.index == b.index;
}

}  // namespace

bool writtenAsOneFile(const char* a, const char* b) {
  WriteTarget first;
  WriteTarget second;
  lookUpWriteTarget(a, first);
  lookUpWriteTarget(b, second);
  if (first.file.known && second.file.known) return sameNode(first.file, second.file);
  // Also reached when only one file is known.
  if (first.folder.known && second.folder.known) {
    return sameNode(first.folder, second.folder) && sameNameInFolder(first.name, second.name);
  }
  return sameNameInFolder(first.absolute, second.absolute);
}
