// Controls by id on Win32, and the limits on what the user can type.
//
// A control's text is painted as soon as it is set (UpdateWindow), so a
// conversion that runs without a message loop still shows its progress. A
// multi-line edit breaks its lines at CR LF only: the program's "\n"
// becomes CR LF on the way in and "\n" again on the way out.
//
// Windows counts an edit's limit in UTF-16 units; the program's fields are
// code page 932 bytes, in which a double-byte character counts twice. So
// the limit is the layer's own: the edit's modified flag, which the user's
// typing sets and a text set by the program clears, tells a change of the
// user's from one of the program's, and the text before and after the
// change shows what the user added and removed.
#include "platform/ui_controls.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/windows/ui_text_win32.h"
#include "platform/windows/ui_window_win32.h"

namespace {

std::wstring textOf(HWND control) {
  int length = GetWindowTextLengthW(control);
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  int n = GetWindowTextW(control, text.data(), length + 1);
  return std::wstring(text.data(), static_cast<size_t>(n > 0 ? n : 0));
}

bool isMultiLineEdit(HWND control) {
  wchar_t name[16];
  GetClassNameW(control, name, 16);
  return _wcsicmp(name, L"Edit") == 0 && (GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE);
}

std::wstring withCrLf(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

std::wstring withoutCr(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out += text[i];
  }
  return out;
}

// The leading part of text, whole characters only, of at most room bytes.
std::wstring fitting(const std::wstring& text, int64_t room) {
  std::wstring kept;
  int64_t used = 0;
  for (size_t i = 0; i < text.size();) {
    size_t length = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() ? 2 : 1;
    std::wstring character = text.substr(i, length);
    used += static_cast<int64_t>(cp932Length(character));
    if (used > room) break;
    kept += character;
    i += length;
  }
  return kept;
}

}  // namespace

bool isButton(HWND control) {
  wchar_t name[16];
  GetClassNameW(control, name, 16);
  if (_wcsicmp(name, L"Button") != 0) return false;
  LONG kind = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  return kind != BS_GROUPBOX;
}

void applyEditLimit(UiWindow& window, EditLimit& limit) {
  HWND edit = window.control(limit.id);
  std::wstring now = textOf(edit);
  bool byUser = !window.settingText && SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
  if (!byUser || static_cast<int64_t>(cp932Length(now)) <= limit.limit) {
    limit.accepted = now;
    return;
  }
  const std::wstring& old = limit.accepted;
  size_t start = 0;
  while (start < old.size() && start < now.size() && old[start] == now[start]) ++start;
  size_t end = 0;
  while (end < old.size() - start && end < now.size() - start &&
         old[old.size() - 1 - end] == now[now.size() - 1 - end]) {
    ++end;
  }
  // Never split a pair of surrogates between the kept and the added part.
  if (start > 0 && IS_HIGH_SURROGATE(now[start - 1])) --start;
  if (end > 0 && IS_LOW_SURROGATE(now[now.size() - end])) --end;
  std::wstring head = now.substr(0, start);
  std::wstring tail = now.substr(now.size() - end);
  std::wstring added = now.substr(start, now.size() - start - end);
  int64_t room = limit.limit - static_cast<int64_t>(cp932Length(head) + cp932Length(tail));
  std::wstring kept = fitting(added, room);
  std::wstring result = head + kept + tail;
  limit.accepted = result;
  window.settingText = true;
  SetWindowTextW(edit, result.c_str());
  window.settingText = false;
  SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
  auto cursor = static_cast<WPARAM>(head.size() + kept.size());
  SendMessageW(edit, EM_SETSEL, cursor, static_cast<LPARAM>(cursor));
}

void setControlText(WindowHandle window, int32_t id, const char* cp932Text) {
  HWND control = window->control(id);
  if (control == nullptr) return;
  std::wstring text = shownText(cp932Text);
  if (isMultiLineEdit(control)) text = withCrLf(text);
  window->settingText = true;
  SetWindowTextW(control, text.c_str());
  window->settingText = false;
  if (EditLimit* limit = window->limitOf(id)) limit->accepted = text;
  UpdateWindow(control);
}

int32_t controlText(WindowHandle window, int32_t id, char* buffer, int32_t size) {
  if (size <= 0) return 0;
  buffer[0] = '\0';
  HWND control = window->control(id);
  if (control == nullptr) return 0;
  std::wstring text = textOf(control);
  if (isMultiLineEdit(control)) text = withoutCr(text);
  std::string bytes = typedText(text, static_cast<size_t>(size - 1));
  std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
  return static_cast<int32_t>(bytes.size());
}

// A control that loses the focus as it is disabled hands it on to the next
// tab stop, so that the keyboard keeps working in the dialog.
void enableControl(WindowHandle window, int32_t id, bool enabled) {
  HWND control = window->control(id);
  if (control == nullptr) return;
  if (!enabled && GetFocus() == control) SendMessageW(window->hwnd, WM_NEXTDLGCTL, 0, FALSE);
  EnableWindow(control, enabled ? TRUE : FALSE);
}

void checkControl(WindowHandle window, int32_t id, bool checked) {
  HWND control = window->control(id);
  if (control != nullptr && isButton(control)) {
    SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void limitControlText(WindowHandle window, int32_t id, int32_t limit) {
  HWND control = window->control(id);
  wchar_t name[16];
  if (control == nullptr || GetClassNameW(control, name, 16) == 0 || _wcsicmp(name, L"Edit") != 0 ||
      isMultiLineEdit(control)) {
    return;
  }
  if (EditLimit* existing = window->limitOf(id)) {
    existing->limit = limit;
  } else {
    window->limits.push_back(EditLimit{id, limit, textOf(control)});
  }
}

void setControlIcon(WindowHandle window, int32_t id, IconHandle icon) {
  HWND control = window->control(id);
  if (control != nullptr && icon != nullptr) {
    SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon->big), 0);
  }
}
