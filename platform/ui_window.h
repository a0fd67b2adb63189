// Windows built from dialog templates, and the messages they send.
//
// A window is created from a template of the program's ResourceTable and
// answers to a dialog procedure: a plain function that receives every
// message of the window (initialisation, commands, size changes, dropped
// files, left-button presses) and decides what they mean by their ids. The
// layer does the rest itself, the way a dialog manager does: closing a
// window (its close box, the system menu's Close, the window manager)
// arrives as command kCommandCancel, and in a modal dialog Enter sends the
// default button's command and Esc sends kCommandCancel. A modeless window
// ignores Enter and Esc. Tab moves the focus between the controls that
// take it, in template order.
//
// On Linux a window is a Qt widget laid out in dialog units of its font
// (platform/qt); on Windows it is a dialog that Windows builds from the
// template, made in memory, and lays out itself (platform/windows).
//
// Everything runs on the one user-interface thread. A modeless window lives
// in the application's message loop; a modal dialog runs a loop of its own
// until endDialog, with every other window of the program blocked.
#pragma once
#include <cstdint>

#include "platform/ui_icons.h"
#include "platform/ui_resources.h"

class UiWindow;
using WindowHandle = UiWindow*;

constexpr int32_t kCommandOk = 1;
constexpr int32_t kCommandCancel = 2;

enum class UiMessageKind : uint8_t {
  Init,            // the window is built but not shown yet
  Command,         // a button, a menu item or a system-menu item of the program
  Size,            // the window was minimised or restored
  DropFiles,       // files were dropped on a window that accepts them
  LeftButtonDown,  // the left button went down on the window, not on a control that takes clicks
};

enum class SizeKind : uint8_t { Restored, Minimized };

struct UiMessage {
  UiMessageKind kind;
  int32_t command;        // Command: the id
  SizeKind size;          // Size
  int32_t fileCount;      // DropFiles: how many, at least 1
  const char* const* files;  // DropFiles: each file's system path (UTF-8), in drop order
  int32_t x, y;           // LeftButtonDown: where, in the window's client pixels
};

using DialogProc = void (*)(WindowHandle window, const UiMessage& message);

// Creates a modeless window from template templateId, owned by owner (null
// for a top-level window). The procedure receives Init before this returns.
// Null when the template is missing.
WindowHandle createDialog(const ResourceTable& resources, int32_t templateId, WindowHandle owner,
                          DialogProc proc);
// Creates a modal dialog, sends it Init, shows it and runs its loop until
// the procedure calls endDialog; then destroys it and returns endDialog's
// code. -1 when the template is missing.
int32_t runModalDialog(const ResourceTable& resources, int32_t templateId, WindowHandle owner,
                       DialogProc proc);
// Ends a modal dialog's loop with code; hides a modeless window.
void endDialog(WindowHandle window, int32_t code);
void destroyWindow(WindowHandle window);

// Shows the window in its normal state and paints it at once.
void showWindow(WindowHandle window);
void setWindowTitle(WindowHandle window, const char* cp932Title);
void setWindowIcon(WindowHandle window, IconHandle icon);

// The outer rectangle, frame included, in screen pixels; right and bottom
// lie just outside it.
struct WindowRect {
  int32_t left, top, right, bottom;
};
WindowRect windowRect(WindowHandle window);
// Moves the outer rectangle's top-left corner to x, y; the size stays.
void moveWindow(WindowHandle window, int32_t x, int32_t y);
// Raises the window above the others and gives it the keyboard.
void bringToFront(WindowHandle window);
// Lets the user move the window with the mouse from here on, as if its
// title bar had been grabbed, until the left button is released.
void startMoveWithMouse(WindowHandle window);
