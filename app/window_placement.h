// Where a window goes: centred on the screen, or at a wished-for point
// moved onto the screen, or beside its owner.
#pragma once
#include <cstdint>

#include "platform/ui_application.h"
#include "platform/ui_window.h"

struct Placement {
  int32_t x, y;
};

// The top-left corner that centres a width x height window on the screen.
// The divisions drop the fraction, toward zero, also when the window is
// larger than the screen.
Placement centredOnScreen(int32_t width, int32_t height, ScreenSize screen);
// x, y moved onto the screen: first no edge left of or above the screen,
// then no edge right of or below it. In this order a window larger than the
// screen keeps its right and bottom edges on the screen, at a negative
// position.
Placement clampedToScreen(int32_t x, int32_t y, int32_t width, int32_t height, ScreenSize screen);

// Places dialog dx, dy pixels right of and below its owner's top-left
// corner, moved onto the screen. The size stays.
void placeBesideOwner(WindowHandle dialog, WindowHandle owner, int32_t dx, int32_t dy);
