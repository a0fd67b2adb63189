// The toolkit's icon behind an icon handle. Only the layer includes this.
#pragma once
#include <QIcon>

#include "platform/ui_icons.h"

struct UiIcon {
  QIcon icon;
};

// The size at which static icon controls and windows show icons.
constexpr int kIconPixels = 32;
