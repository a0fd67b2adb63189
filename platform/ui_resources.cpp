// Resources are found by a linear search of their table: a program has a
// handful of each kind.
#include "platform/ui_resources.h"

#include <cstring>

// The first entry with the id wins. The result points at the table's own data, so it is good only
// as long as that data is.
const DialogTemplate* findDialog(const ResourceTable& resources, int32_t id) {
  for (int32_t i = 0; i < resources.dialogCount; ++i) {
    if (resources.dialogs[i]->id == id) return resources.dialogs[i];
  }
  return nullptr;
}

const MenuTemplate* findMenu(const ResourceTable& resources, int32_t id) {
  for (int32_t i = 0; i < resources.menuCount; ++i) {
    if (resources.menus[i]->id == id) return resources.menus[i];
  }
  return nullptr;
}

const IconResource* findIcon(const ResourceTable& resources, int32_t id) {
  for (int32_t i = 0; i < resources.iconCount; ++i) {
    // Icons lie in the table by value, not through pointers as dialogs and menus do, so the result
    // is an address inside the array.
    if (resources.icons[i].id == id) return &resources.icons[i];
  }
  return nullptr;
}

int32_t loadString(const ResourceTable& resources, int32_t id, char* buffer, int32_t size) {
  if (size <= 0) return 0;
  // Emptied before the search, so that an unknown id leaves a valid empty string.
  buffer[0] = '\0';
  for (int32_t i = 0; i < resources.stringCount; ++i) {
    if (resources.strings[i].id != id) continue;
    size_t length = std::strlen(resources.strings[i].text);
    // Leaves room for the NUL: with size 8, a text of 10 bytes is cut to 7.
    if (length > static_cast<size_t>(size - 1)) length = static_cast<size_t>(size - 1);
    std::memcpy(buffer, resources.strings[i].text, length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
  }
  return 0;
}
