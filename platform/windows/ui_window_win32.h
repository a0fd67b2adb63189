// The Windows side of a window: the dialog that Windows built from a
// template made in memory (ui_dialog_template.h), and what the layer keeps
// beside it to turn Windows' messages into those of the program's dialog
// procedure.
//
// Windows does the dialog manager's work itself: it converts the
// template's dialog units into pixels from the template's font, runs a
// modal dialog's loop with the owner disabled, and moves the focus with
// Tab. The layer adds what the program's contract asks for on top: the
// menu bar from the program's menu table, the commands of buttons, menus
// and the program's system-menu items, closing as command kCommandCancel,
// the minimised state, dropped files, left-button presses, and limits on
// what the user can type, counted in code page 932 bytes.
//
// Only the layer includes this header.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui_icons.h"
#include "platform/ui_window.h"

class DropTarget;

struct UiIcon {
  HICON big;    // the size of window icons and icon controls
  HICON small;  // the size of title bars and task bars
};

// The limit on what the user can type into one edit (platform/ui_controls.h).
struct EditLimit {
  int32_t id;
  int32_t limit;          // code page 932 bytes
  std::wstring accepted;  // the text before the user's change
};

class UiWindow {
 public:
  UiWindow(const ResourceTable& resources, const DialogTemplate& dialog, DialogProc proc,
           bool modal)
      : resources(resources), dialog(dialog), proc(proc), modal(modal) {}

  void deliver(const UiMessage& message) { proc(this, message); }
  void deliverCommand(int32_t id);
  // Null when the window has no such control.
  HWND control(int32_t id) const;
  EditLimit* limitOf(int32_t id);

  const ResourceTable& resources;
  const DialogTemplate& dialog;
  DialogProc proc;
  bool modal;
  HWND hwnd = nullptr;
  bool minimized = false;
  // Set while the program sets a control's text, which no limit cuts.
  bool settingText = false;
  std::vector<int32_t> systemItems;  // the items the program appended to the system menu
  std::vector<EditLimit> limits;
  DropTarget* dropTarget = nullptr;  // while the window takes files through OLE
};

// The modeless windows, whose messages the message loop hands to the
// dialog manager first (ui_application.cpp).
extern std::vector<UiWindow*> modelessWindows;

// The module whose resources (the icon) the layer loads.
HINSTANCE programInstance();

// The handle of a window, or null for none.
inline HWND hwndOf(WindowHandle window) { return window != nullptr ? window->hwnd : nullptr; }

// Builds the window's menu bar from the program's menu table and puts it
// above the client area, which keeps the template's size.
void attachMenuBar(UiWindow& window);
// The class of a control, so that only buttons send their clicks on.
bool isButton(HWND control);

// Hands the program every file of a drop (the memory stays the caller's).
void deliverDrop(UiWindow& window, HDROP drop);
// Lets the window take files dropped through OLE drag and drop, in place
// of WM_DROPFILES, where the system allows it (ui_drop_target.cpp); and
// ends that as the window goes (WM_DESTROY).
void acceptDroppedFiles(UiWindow& window);
void stopAcceptingDrops(UiWindow& window);

// The user changed the text of a limited edit: keeps what they removed and
// as much of what they added as the limit lets in.
void applyEditLimit(UiWindow& window, EditLimit& limit);
