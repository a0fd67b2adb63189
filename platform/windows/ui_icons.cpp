// Icons on Win32. The program's icon table says which icons it has; the
// pictures are the module's icon resources of the same ids (the .ico
// built from the same drawings, in every size the system may ask for),
// loaded at the sizes of window icons and of title bars. An icon, once
// loaded, lives as long as the process.
#include "platform/ui_icons.h"

#include "platform/windows/ui_window_win32.h"

namespace {

struct LoadedIcon {
  int32_t id;
  UiIcon icon;
};

constexpr int kMaxLoadedIcons = 16;
LoadedIcon loadedIcons[kMaxLoadedIcons];
int loadedIconCount = 0;

HICON iconOf(HINSTANCE module, const wchar_t* name, int sizeMetric) {
  int size = GetSystemMetrics(sizeMetric);
  return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, LR_SHARED));
}

}  // namespace

IconHandle loadIcon(const ResourceTable& resources, int32_t id) {
  if (findIcon(resources, id) == nullptr) return nullptr;
  for (int i = 0; i < loadedIconCount; ++i) {
    if (loadedIcons[i].id == id) return &loadedIcons[i].icon;
  }
  if (loadedIconCount == kMaxLoadedIcons) return nullptr;
  const wchar_t* name = MAKEINTRESOURCEW(id);
  UiIcon icon{iconOf(programInstance(), name, SM_CXICON),
              iconOf(programInstance(), name, SM_CXSMICON)};
  if (icon.big == nullptr || icon.small == nullptr) return nullptr;
  LoadedIcon& loaded = loadedIcons[loadedIconCount++];
  loaded.id = id;
  loaded.icon = icon;
  return &loaded.icon;
}

IconHandle standardIcon(StandardIcon which) {
  static UiIcon information{};
  switch (which) {
    case StandardIcon::Information:
      if (information.big == nullptr) {
        information.big = iconOf(nullptr, IDI_INFORMATION, SM_CXICON);
        information.small = iconOf(nullptr, IDI_INFORMATION, SM_CXSMICON);
      }
      return &information;
  }
  return nullptr;
}
