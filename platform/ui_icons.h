// Icons: the program's own from its resources, and the platform's standard
// ones. An icon, once loaded, lives as long as the process. On Windows the
// table names the icon and the picture is the program file's icon resource
// of the same id, in every size the system asks for.
#pragma once
#include <cstdint>

#include "platform/ui_resources.h"

struct UiIcon;
using IconHandle = const UiIcon*;

enum class StandardIcon : uint8_t { Information };

// Null when the table has no such icon or its picture can't be read.
IconHandle loadIcon(const ResourceTable& resources, int32_t id);
IconHandle standardIcon(StandardIcon which);
