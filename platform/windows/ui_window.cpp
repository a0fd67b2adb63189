// Windows from templates on Win32: every window is a dialog that Windows
// makes from the template built in memory, with one dialog procedure of
// the layer's that hands the program's procedure its messages.
//
// The procedure reaches the window's object through the dialog's user
// data, set from the creation parameter when WM_INITDIALOG arrives; what
// comes before that (the font, the first sizes) is Windows' own business.
// Initialisation attaches the menu bar and the icons of icon controls
// before the program hears of the window, so the program sees its window
// whole. Commands come from menus and accelerators (no control handle) and
// from clicked buttons; the notifications of edits feed their limits and
// go no further. Closing, from the close box, the system menu or Alt+F4,
// is command kCommandCancel. Of the system commands only the program's
// own items are the program's; Windows carries out its usual ones.
#include "platform/ui_window.h"

#include <windows.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui_dropped_files.h"
#include "platform/ui_wait_cursor.h"
#include "platform/windows/ui_dialog_template.h"
#include "platform/windows/ui_text_win32.h"
#include "platform/windows/ui_window_win32.h"
#include "platform/windows/wide_text.h"

std::vector<UiWindow*> modelessWindows;

namespace {

void deliverSize(UiWindow& window, WPARAM kind) {
  if (kind != SIZE_MINIMIZED && kind != SIZE_RESTORED) return;
  bool nowMinimized = kind == SIZE_MINIMIZED;
  if (nowMinimized == window.minimized) return;
  window.minimized = nowMinimized;
  UiMessage message{};
  message.kind = UiMessageKind::Size;
  message.size = nowMinimized ? SizeKind::Minimized : SizeKind::Restored;
  window.deliver(message);
}

}  // namespace

// Every file dropped, in drop order, as the system names it (UTF-8). A
// name that does not convert goes on with U+FFFD in it, so that the
// program can say which file it could not take.
void deliverDrop(UiWindow& window, HDROP drop) {
  UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::string> paths;
  for (UINT i = 0; i < count; ++i) {
    UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::vector<wchar_t> name(length + 1);
    if (DragQueryFileW(drop, i, name.data(), length + 1) == 0) continue;
    int n = WideCharToMultiByte(CP_UTF8, 0, name.data(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n > 1 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, name.data(), -1, &utf8[0], n, nullptr, nullptr);
    paths.push_back(utf8);
  }
  deliverDroppedFiles(paths, [&window](const UiMessage& message) { window.deliver(message); });
}

namespace {

void deliverCommandMessage(UiWindow& window, WPARAM wParam, LPARAM lParam) {
  auto id = static_cast<int32_t>(LOWORD(wParam));
  auto from = reinterpret_cast<HWND>(lParam);
  if (from == nullptr) {  // a menu, an accelerator or the dialog manager's keys
    window.deliverCommand(id);
    return;
  }
  if (HIWORD(wParam) == BN_CLICKED && isButton(from)) {
    window.deliverCommand(id);
  } else if (HIWORD(wParam) == EN_CHANGE) {
    if (EditLimit* limit = window.limitOf(id)) applyEditLimit(window, *limit);
  }
}

void initialise(HWND hwnd, UiWindow& window) {
  window.hwnd = hwnd;
  SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(&window));
  if (window.dialog.menuId != 0) attachMenuBar(window);
  if (window.dialog.style & kWindowAcceptFiles) acceptDroppedFiles(window);
  for (int32_t i = 0; i < window.dialog.controlCount; ++i) {
    const ControlTemplate& control = window.dialog.controls[i];
    if (control.kind != ControlKind::StaticIcon || control.iconId == 0) continue;
    IconHandle icon = loadIcon(window.resources, control.iconId);
    // Controls nobody addresses share an id, so the control is found by
    // its place in the template.
    HWND shown = GetDlgItem(hwnd, control.id);
    if (control.id == kNoControlId) {
      shown = GetWindow(hwnd, GW_CHILD);
      for (int32_t k = 0; k < i && shown != nullptr; ++k) shown = GetWindow(shown, GW_HWNDNEXT);
    }
    if (icon != nullptr && shown != nullptr) {
      SendMessageW(shown, STM_SETICON, reinterpret_cast<WPARAM>(icon->big), 0);
    }
  }
  UiMessage init{};
  init.kind = UiMessageKind::Init;
  window.deliver(init);
}

UiWindow* windowOf(HWND hwnd) {
  return reinterpret_cast<UiWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

INT_PTR CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    initialise(hwnd, *reinterpret_cast<UiWindow*>(lParam));
    return TRUE;  // the focus goes to the first tab stop
  }
  UiWindow* window = windowOf(hwnd);
  if (window == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      deliverCommandMessage(*window, wParam, lParam);
      return TRUE;
    case WM_SYSCOMMAND: {
      auto id = static_cast<int32_t>(LOWORD(wParam));
      const std::vector<int32_t>& own = window->systemItems;
      if (std::find(own.begin(), own.end(), id) == own.end()) return FALSE;
      window->deliverCommand(id);
      return TRUE;
    }
    case WM_CLOSE:
      window->deliverCommand(kCommandCancel);
      return TRUE;
    case WM_SIZE:
      deliverSize(*window, wParam);
      return FALSE;
    case WM_DROPFILES:
      deliverDrop(*window, reinterpret_cast<HDROP>(wParam));
      DragFinish(reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case WM_DESTROY:
      stopAcceptingDrops(*window);
      return FALSE;
    case WM_LBUTTONDOWN: {
      UiMessage press{};
      press.kind = UiMessageKind::LeftButtonDown;
      press.x = GET_X_LPARAM(lParam);
      press.y = GET_Y_LPARAM(lParam);
      window->deliver(press);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

UiWindow* prepare(const ResourceTable& resources, int32_t templateId, DialogProc proc,
                  bool modal, std::vector<WORD>& words) {
  const DialogTemplate* dialog = findDialog(resources, templateId);
  if (dialog == nullptr) return nullptr;
  words = dialogTemplateOf(*dialog);
  return new UiWindow(resources, *dialog, proc, modal);
}

}  // namespace

void UiWindow::deliverCommand(int32_t id) {
  UiMessage message{};
  message.kind = UiMessageKind::Command;
  message.command = id;
  deliver(message);
}

HWND UiWindow::control(int32_t id) const { return GetDlgItem(hwnd, id); }

EditLimit* UiWindow::limitOf(int32_t id) {
  for (EditLimit& limit : limits) {
    if (limit.id == id) return &limit;
  }
  return nullptr;
}

HINSTANCE programInstance() { return GetModuleHandleW(nullptr); }

WindowHandle createDialog(const ResourceTable& resources, int32_t templateId, WindowHandle owner,
                          DialogProc proc) {
  std::vector<WORD> words;
  UiWindow* window = prepare(resources, templateId, proc, false, words);
  if (window == nullptr) return nullptr;
  HWND hwnd =
      CreateDialogIndirectParamW(programInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                 hwndOf(owner), dialogProc, reinterpret_cast<LPARAM>(window));
  if (hwnd == nullptr) {
    delete window;
    return nullptr;
  }
  modelessWindows.push_back(window);
  return window;
}

int32_t runModalDialog(const ResourceTable& resources, int32_t templateId, WindowHandle owner,
                       DialogProc proc) {
  std::vector<WORD> words;
  UiWindow* window = prepare(resources, templateId, proc, true, words);
  if (window == nullptr) return -1;
  INT_PTR code;
  {
    WaitCursorLift lift;
    code =
        DialogBoxIndirectParamW(programInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                hwndOf(owner), dialogProc, reinterpret_cast<LPARAM>(window));
  }
  delete window;
  return static_cast<int32_t>(code);
}

void endDialog(WindowHandle window, int32_t code) {
  if (window->modal) {
    EndDialog(window->hwnd, code);
  } else {
    ShowWindow(window->hwnd, SW_HIDE);
  }
}

void destroyWindow(WindowHandle window) {
  modelessWindows.erase(std::remove(modelessWindows.begin(), modelessWindows.end(), window),
                        modelessWindows.end());
  if (window->hwnd != nullptr) DestroyWindow(window->hwnd);
  delete window;
}

void showWindow(WindowHandle window) {
  ShowWindow(window->hwnd, SW_SHOWNORMAL);
  UpdateWindow(window->hwnd);
}

void setWindowTitle(WindowHandle window, const char* cp932Title) {
  SetWindowTextW(window->hwnd, shownText(cp932Title).c_str());
}

void setWindowIcon(WindowHandle window, IconHandle icon) {
  if (icon == nullptr) return;
  SendMessageW(window->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon->big));
  SendMessageW(window->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon->small));
}

WindowRect windowRect(WindowHandle window) {
  RECT outer{};
  GetWindowRect(window->hwnd, &outer);
  return WindowRect{outer.left, outer.top, outer.right, outer.bottom};
}

void moveWindow(WindowHandle window, int32_t x, int32_t y) {
  SetWindowPos(window->hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void bringToFront(WindowHandle window) {
  BringWindowToTop(window->hwnd);
  SetForegroundWindow(window->hwnd);
}

// As if the title bar had been grabbed where the cursor is: Windows' own
// move loop runs until the button is released.
void startMoveWithMouse(WindowHandle window) {
  POINT cursor{};
  GetCursorPos(&cursor);
  ReleaseCapture();
  SendMessageW(window->hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
}
