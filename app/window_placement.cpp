// Placement in three steps that mirror the rules: centre, or clamp onto
// the screen; dialogs go beside their owner, clamped the same way.
#include "app/window_placement.h"

Placement centredOnScreen(int32_t width, int32_t height, ScreenSize screen) {
  return Placement{(screen.width - width) / 2, (screen.height - height) / 2};
}

Placement clampedToScreen(int32_t x, int32_t y, int32_t width, int32_t height,
                          ScreenSize screen) {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x + width > screen.width) x = screen.width - width;
  if (y + height > screen.height) y = screen.height - height;
  return Placement{x, y};
}

void placeBesideOwner(WindowHandle dialog, WindowHandle owner, int32_t dx, int32_t dy) {
  WindowRect outer = windowRect(dialog);
  WindowRect beside = windowRect(owner);
  Placement at = clampedToScreen(beside.left + dx, beside.top + dy, outer.right - outer.left,
                                 outer.bottom - outer.top, screenSize());
  moveWindow(dialog, at.x, at.y);
}
