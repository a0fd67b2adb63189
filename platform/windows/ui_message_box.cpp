// The system's own message box, with its information icon and OK button,
// modal over its owner.
#include "platform/ui_message_box.h"

#include "platform/ui_wait_cursor.h"
#include "platform/windows/ui_text_win32.h"
#include "platform/windows/ui_window_win32.h"

void showInformationBox(WindowHandle owner, const char* cp932Caption, const char* cp932Text) {
  WaitCursorLift lift;
  MessageBoxW(hwndOf(owner), shownText(cp932Text).c_str(), shownText(cp932Caption).c_str(),
              MB_OK | MB_ICONINFORMATION);
}
