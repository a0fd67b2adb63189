// The name part starts after the last separator, skipping double-byte
// characters whole; a lead byte as the path's last byte ends the path.
#include "platform/file_title.h"

#include <cstring>

#include "platform/codepage.h"

int32_t fileTitle(const char* path, char* title, int32_t size) {
  const char* name = path;
  if (path[0] != '\0' && path[1] == ':') name = path + 2;
  const char* end = name;
  while (int n = cp932CharacterLength(end)) {
    bool separator = n == 1 && (*end == '\\' || *end == '/');
    end += n;
    if (separator) name = end;
  }
  auto length = static_cast<int32_t>(end - name);
  if (length == 0) return kFileTitleNoName;
  if (length + 1 > size) return length + 1;
  std::memcpy(title, name, static_cast<size_t>(length));
  title[length] = '\0';
  return 0;
}
