// On X the frame's hints are the Motif window manager hints, which every
// current window manager reads: one word of decorations (what the frame
// shows) and one of functions (what the manager lets the user do). The
// toolkit writes them from its own window flags, but those can't say "a
// title bar with no buttons", so they are written over here from the
// template's styles.
//
// The frame's widths are the manager's _NET_FRAME_EXTENTS on the window.
// Before a window is mapped the property is missing until the manager is
// asked for it; a running manager that lists the request among the things
// it supports answers at once, and the wait for its answer is bounded, so
// a manager that never answers costs a moment, not a hang. A window that
// is mapped and framed by a manager without the property gets the frame
// the toolkit finds by looking at the window's parent.
#include "platform/qt/ui_window_frame.h"

#include <time.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/ui_resources.h"

namespace {

// The Motif hints: five 32-bit words, of which the first three count.
constexpr uint32_t kHintFunctions = 1u << 0;
constexpr uint32_t kHintDecorations = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kFunctionMinimize = 1u << 3;
constexpr uint32_t kFunctionClose = 1u << 5;
constexpr uint32_t kDecorBorder = 1u << 1;
constexpr uint32_t kDecorTitle = 1u << 3;
constexpr uint32_t kDecorMenu = 1u << 4;
constexpr uint32_t kDecorMinimize = 1u << 5;

constexpr int kAnswerWaitMilliseconds = 1000;
constexpr int kPollMilliseconds = 2;

xcb_connection_t* x11Connection() {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The 32-bit items of a property of type type; empty when it is missing.
std::vector<uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                 xcb_atom_t type) {
  std::vector<uint32_t> items;
  if (name == XCB_ATOM_NONE) return items;
  xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, name, type, 0, 1024);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (reply == nullptr) return items;
  if (reply->type == type && reply->format == 32) {
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    items.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return items;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
  xcb_query_tree_reply_t* reply =
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
  if (reply == nullptr) return XCB_WINDOW_NONE;
  xcb_window_t root = reply->root;
  std::free(reply);
  return root;
}

// True when a window manager runs that answers requests for the frame of a
// window not yet mapped. A manager names a window of its own on the root,
// which names itself back; a stale name from a manager that has gone does not.
bool managerEstimatesFrames(xcb_connection_t* connection, xcb_window_t root) {
  xcb_atom_t check = atomNamed(connection, "_NET_SUPPORTING_WM_CHECK");
  std::vector<uint32_t> named = property32(connection, root, check, XCB_ATOM_WINDOW);
  if (named.size() != 1) return false;
  std::vector<uint32_t> self = property32(connection, named[0], check, XCB_ATOM_WINDOW);
  if (self.size() != 1 || self[0] != named[0]) return false;
  xcb_atom_t request = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
  std::vector<uint32_t> supported =
      property32(connection, root, atomNamed(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  return std::find(supported.begin(), supported.end(), request) != supported.end();
}

void askForFrame(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

void sleepMilliseconds(int milliseconds) {
  timespec pause{0, milliseconds * 1000000L};
  nanosleep(&pause, nullptr);
}

// The property holds left, right, top and bottom, in the screen's pixels.
bool managerFrame(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents,
                  qreal ratio, QMargins& frame) {
  std::vector<uint32_t> sides = property32(connection, window, extents, XCB_ATOM_CARDINAL);
  if (sides.size() != 4) return false;
  auto scaled = [ratio](uint32_t pixels) {
    return static_cast<int>(std::lround(std::min<uint32_t>(pixels, 1u << 16) / ratio));
  };
  frame = QMargins(scaled(sides[0]), scaled(sides[2]), scaled(sides[1]), scaled(sides[3]));
  return true;
}

}  // namespace

void setFrameHints(QWidget& window, uint32_t style) {
  xcb_connection_t* connection = x11Connection();
  if (connection == nullptr) return;
  uint32_t functions = kFunctionMove;
  uint32_t decorations = 0;
  if (style & kWindowCaption) {
    decorations = kDecorBorder | kDecorTitle;
    if (style & kWindowSystemMenu) decorations |= kDecorMenu;
    if (style & kWindowMinimizeBox) decorations |= kDecorMinimize;
  }
  if (style & kWindowSystemMenu) functions |= kFunctionClose;
  if (style & kWindowMinimizeBox) functions |= kFunctionMinimize;
  const uint32_t hints[5] = {kHintFunctions | kHintDecorations, functions, decorations, 0, 0};
  xcb_atom_t motif = atomNamed(connection, "_MOTIF_WM_HINTS");
  if (motif == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      motif, motif, 32, 5, hints);
  xcb_flush(connection);
}

QMargins frameExtents(QWidget& window) {
  QWindow* handle = window.windowHandle();
  xcb_connection_t* connection = x11Connection();
  if (connection == nullptr) return handle != nullptr ? handle->frameMargins() : QMargins();

  auto id = static_cast<xcb_window_t>(window.winId());
  qreal ratio =
      handle != nullptr && handle->devicePixelRatio() > 0 ? handle->devicePixelRatio() : 1;
  xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
  QMargins frame;
  if (managerFrame(connection, id, extents, ratio, frame)) return frame;
  xcb_window_t root = rootOf(connection, id);
  if (!window.isVisible() && root != XCB_WINDOW_NONE && managerEstimatesFrames(connection, root)) {
    askForFrame(connection, root, id);
    for (int waited = 0; waited < kAnswerWaitMilliseconds; waited += kPollMilliseconds) {
      if (managerFrame(connection, id, extents, ratio, frame)) return frame;
      sleepMilliseconds(kPollMilliseconds);
    }
  }
  // No manager frames it yet, or one that keeps its widths to itself.
  return window.isVisible() && handle != nullptr ? handle->frameMargins() : QMargins();
}
