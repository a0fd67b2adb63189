// The user-interface session on Win32: the common controls, OLE (for files
// dropped on windows), the program's arguments in UTF-8, the message loop,
// the screen and the wait cursor.
//
// The message loop hands each message for a modeless window to
// IsDialogMessageW first, so Tab moves the focus between its controls as
// in a modal dialog. Enter and Esc are kept from it, as the contract of a
// modeless window wants (platform/ui_window.h): Windows would send them on
// as the default button's command and as kCommandCancel, which in the main
// window would browse and end the program. A modal dialog runs Windows'
// own loop, in which Enter and Esc do just that.
#include "platform/ui_application.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/ui_wait_cursor.h"
#include "platform/windows/ui_window_win32.h"

namespace {

std::vector<std::string> arguments;  // what argv points into from startUi on
bool oleStarted = false;
int waitCursorDepth = 0;
HCURSOR cursorBeforeWait = nullptr;

bool isEnterOrEsc(const MSG& message) {
  bool key =
      message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR;
  return key && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE);
}

// True when the message was one for a modeless window, and was handled.
bool handledByModeless(MSG& message) {
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  for (UiWindow* window : modelessWindows) {
    if (window->hwnd != root || root == nullptr) continue;
    if (isEnterOrEsc(message)) return true;
    return IsDialogMessageW(root, &message) != FALSE;
  }
  return false;
}

// The words of the wide command line, cut as the C runtime cuts them, in
// UTF-8. A lone surrogate becomes U+FFFD, which no code page 932 name
// holds, so such an argument is refused later with a message.
void takeWideArguments(int& argc, char** argv) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return;
  arguments.clear();
  for (int i = 0; i < count; ++i) {
    int n = WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n > 1 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, words[i], -1, &utf8[0], n, nullptr, nullptr);
    arguments.push_back(utf8);
  }
  LocalFree(words);
  if (count < argc) argc = count;
  for (int i = 0; i < argc; ++i) argv[i] = &arguments[static_cast<size_t>(i)][0];
}

}  // namespace

// There is always a desktop to show windows on. argv's words become those
// of the wide command line in UTF-8, like every system path of the layer:
// the C runtime's own argv holds them in the system's code page, which may
// lack characters that code page 932 has.
bool startUi(int& argc, char** argv, char*, size_t) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // Without OLE, windows take dropped files as WM_DROPFILES only.
  oleStarted = SUCCEEDED(OleInitialize(nullptr));
  takeWideArguments(argc, argv);
  return true;
}

void stopUi() {
  if (oleStarted) OleUninitialize();
  oleStarted = false;
}

int32_t runMessageLoop() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (handledByModeless(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int32_t>(message.wParam);
}

void postQuit(int32_t code) { PostQuitMessage(code); }

ScreenSize screenSize() {
  return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The cursor stays as set while the program works without looking at its
// messages; a dialog that runs meanwhile sets its own (WaitCursorLift).
void beginWaitCursor() {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  if (waitCursorDepth++ == 0) cursorBeforeWait = previous;
}

void endWaitCursor() {
  if (waitCursorDepth == 0) return;
  if (--waitCursorDepth == 0) SetCursor(cursorBeforeWait);
}

WaitCursorLift::WaitCursorLift() : lifted_(waitCursorDepth) {
  if (lifted_ > 0) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

WaitCursorLift::~WaitCursorLift() {
  if (lifted_ > 0 && waitCursorDepth > 0) SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}
