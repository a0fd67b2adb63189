// Icons are loaded once and kept: a program's few icons are shown for as
// long as it runs, so a small table of loaded icons is all the bookkeeping.
#include "platform/ui_icons.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

#include "platform/qt/ui_icon_qt.h"

namespace {

struct LoadedIcon {
  const IconResource* resource;
  UiIcon icon;
};

constexpr int kMaxLoadedIcons = 16;
LoadedIcon loadedIcons[kMaxLoadedIcons];
int loadedIconCount = 0;

}  // namespace

IconHandle loadIcon(const ResourceTable& resources, int32_t id) {
  const IconResource* resource = findIcon(resources, id);
  if (resource == nullptr) return nullptr;
  for (int i = 0; i < loadedIconCount; ++i) {
    if (loadedIcons[i].resource == resource) return &loadedIcons[i].icon;
  }
  if (loadedIconCount == kMaxLoadedIcons) return nullptr;
  QPixmap picture;
  if (!picture.loadFromData(resource->png, static_cast<uint>(resource->pngSize), "PNG")) {
    return nullptr;
  }
  LoadedIcon& loaded = loadedIcons[loadedIconCount++];
  loaded.resource = resource;
  loaded.icon.icon = QIcon(picture);
  return &loaded.icon;
}

IconHandle standardIcon(StandardIcon which) {
  static UiIcon information;
  switch (which) {
    case StandardIcon::Information:
      if (information.icon.isNull()) {
        information.icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
      }
      return &information;
  }
  return nullptr;
}
