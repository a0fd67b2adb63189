// The frame around a top-level window: which frame a window asks for, and
// how wide it is on each side.
//
// The program places and saves its windows by their outer rectangles, frame
// included. On X the frame belongs to the window manager, which draws it
// only once the window is mapped; so the hints that choose the frame (title
// bar, border, the buttons in it) are set when the window is made, and a
// window that is not shown yet asks the manager what frame it will get
// (_NET_REQUEST_FRAME_EXTENTS), so that it can be placed by its outer
// corner before it first appears. With no window manager a window has no
// frame. On the other platforms (offscreen) the toolkit knows the frame.
#pragma once
#include <QMargins>
#include <cstdint>

class QWidget;

// Tells the window manager the frame and the functions of a window built
// with the template style style (the kWindow* bits of ui_resources.h): a
// title bar and border with a caption, the window menu and closing with the
// system menu, minimising with the minimise box; never maximising or
// resizing, since the windows of templates have fixed frames. A window
// without a caption gets no frame from the manager (it draws its own).
// Nothing happens off X.
void setFrameHints(QWidget& window, uint32_t style);

// The frame's width on each side of the window's client area, in the
// toolkit's pixels; none when nobody frames the window.
QMargins frameExtents(QWidget& window);
