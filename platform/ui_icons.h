// Icons: the program's own from its resources, and the platform's standard
// ones. An icon, once loaded, lives as long as the process.
#pragma once
#include <cstdint>

#include "platform/ui_resources.h"

struct UiIcon;
using IconHandle = const UiIcon*;

enum class StandardIcon : uint8_t { Information };

// Null when the table has no such icon or its picture can't be read.
IconHandle loadIcon(const ResourceTable& resources, int32_t id);
IconHandle standardIcon(StandardIcon which);
