// Placement in three steps that mirror the rules: centre, or clamp onto
// the screen; dialogs go beside their owner, clamped the same way.
#include "app/window_placement.h"

Placement centredOnScreen(int32_t width, int32_t height, ScreenSize screen) {
  return Placement{(screen.width - width) / 2, (screen.height - height) / 2};
}

// In 64 bits, so that a position as far out as the settings file can hold
// still comes back onto the screen instead of overflowing on the way.
Placement clampedToScreen(int32_t x, int32_t y, int32_t width, int32_t height,
                          ScreenSize screen) {
  int64_t left = x < 0 ? 0 : x;
  int64_t top = y < 0 ? 0 : y;
  if (left + width > screen.width) left = static_cast<int64_t>(screen.width) - width;
  if (top + height > screen.height) top = static_cast<int64_t>(screen.height) - height;
  return Placement{static_cast<int32_t>(left), static_cast<int32_t>(top)};
}

void placeBesideOwner(WindowHandle dialog, WindowHandle owner, int32_t dx, int32_t dy) {
  WindowRect outer = windowRect(dialog);
  WindowRect beside = windowRect(owner);
  Placement at = clampedToScreen(beside.left + dx, beside.top + dy, outer.right - outer.left,
                                 outer.bottom - outer.top, screenSize());
  moveWindow(dialog, at.x, at.y);
}
