// The menu bar and the system menu of a window.
//
// The menu bar comes from the window's template. On Windows the system
// menu is the window's real one, opened from the title bar and by
// Alt+Space; Windows carries out its usual commands. On Linux it is the
// layer's own: X11 lets no program extend the window manager's menu, so a
// window with the system-menu style carries one of its own, opened by a
// right click on the window's background, by Shift+F10 and by the Menu
// key. It holds the usual commands (Restore, Move, Size, Minimise,
// Maximise, Close), which the layer carries out itself. On both, the items
// the program appends arrive as commands of their ids.
#pragma once
#include <cstdint>

#include "platform/ui_window.h"

// The usual commands of the system menu, for enableSystemMenuItem. They lie
// above every id that a program's resources use.
constexpr int32_t kSystemRestore = 0xF001;
constexpr int32_t kSystemMove = 0xF002;
constexpr int32_t kSystemSize = 0xF003;
constexpr int32_t kSystemMinimize = 0xF004;
constexpr int32_t kSystemMaximize = 0xF005;
constexpr int32_t kSystemClose = 0xF006;

void checkMenuItem(WindowHandle window, int32_t id, bool checked);
void enableMenuItem(WindowHandle window, int32_t id, bool enabled);

void appendSystemMenuSeparator(WindowHandle window);
void appendSystemMenuItem(WindowHandle window, int32_t id, const char* cp932Caption);
void enableSystemMenuItem(WindowHandle window, int32_t id, bool enabled);
