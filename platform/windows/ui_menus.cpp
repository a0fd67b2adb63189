// Menus on Win32: the menu bar is built from the program's menu table,
// "&" marking each item's key as Windows reads it, and the system menu is
// the window's real one, which Windows opens from the title bar, its icon
// and Alt+Space. Windows greys its usual commands by the window's state
// whenever the menu opens; the program's word on them goes on top.
#include "platform/ui_menus.h"

#include "platform/windows/ui_text_win32.h"
#include "platform/windows/ui_window_win32.h"

namespace {

UINT systemCommandOf(int32_t id) {
  switch (id) {
    case kSystemRestore:
      return SC_RESTORE;
    case kSystemMove:
      return SC_MOVE;
    case kSystemSize:
      return SC_SIZE;
    case kSystemMinimize:
      return SC_MINIMIZE;
    case kSystemMaximize:
      return SC_MAXIMIZE;
    case kSystemClose:
      return SC_CLOSE;
    default:
      return static_cast<UINT>(id);
  }
}

UINT enabledFlag(bool enabled) { return MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED); }

}  // namespace

// The bar takes its height from the client area, so the window grows by
// the difference: the template's size stays the size of the client area
// below the bar, also when the bar wraps onto a second row.
void attachMenuBar(UiWindow& window) {
  const MenuTemplate* menu = findMenu(window.resources, window.dialog.menuId);
  if (menu == nullptr) return;
  HMENU bar = CreateMenu();
  HMENU current = nullptr;
  for (int32_t i = 0; i < menu->itemCount; ++i) {
    const MenuItemTemplate& item = menu->items[i];
    std::wstring caption = shownText(item.caption);
    if (item.entry == MenuEntry::Popup) {
      current = CreatePopupMenu();
      AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(current), caption.c_str());
    } else if (current == nullptr) {
      continue;
    } else if (item.entry == MenuEntry::Separator) {
      AppendMenuW(current, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(current, MF_STRING, static_cast<UINT_PTR>(item.id), caption.c_str());
    }
  }
  RECT before{};
  GetClientRect(window.hwnd, &before);
  SetMenu(window.hwnd, bar);
  RECT after{};
  GetClientRect(window.hwnd, &after);
  RECT outer{};
  GetWindowRect(window.hwnd, &outer);
  SetWindowPos(window.hwnd, nullptr, 0, 0, outer.right - outer.left,
               outer.bottom - outer.top + (before.bottom - after.bottom),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void checkMenuItem(WindowHandle window, int32_t id, bool checked) {
  HMENU menu = GetMenu(window->hwnd);
  if (menu != nullptr) {
    CheckMenuItem(menu, static_cast<UINT>(id),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

void enableMenuItem(WindowHandle window, int32_t id, bool enabled) {
  HMENU menu = GetMenu(window->hwnd);
  if (menu == nullptr) return;
  EnableMenuItem(menu, static_cast<UINT>(id), enabledFlag(enabled));
  DrawMenuBar(window->hwnd);
}

void appendSystemMenuSeparator(WindowHandle window) {
  HMENU menu = GetSystemMenu(window->hwnd, FALSE);
  if (menu != nullptr) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

void appendSystemMenuItem(WindowHandle window, int32_t id, const char* cp932Caption) {
  HMENU menu = GetSystemMenu(window->hwnd, FALSE);
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), shownText(cp932Caption).c_str());
  window->systemItems.push_back(id);
}

void enableSystemMenuItem(WindowHandle window, int32_t id, bool enabled) {
  HMENU menu = GetSystemMenu(window->hwnd, FALSE);
  if (menu != nullptr) EnableMenuItem(menu, systemCommandOf(id), enabledFlag(enabled));
}
