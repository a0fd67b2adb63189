// Windows are found with EnumWindows and the process each belongs to;
// input goes through SendInput with a short pause after each event, so
// that the program's thread has taken one before the next arrives.
#include "tests/e2e/windows_driver.h"

#include <chrono>
#include <thread>

namespace {

// Seconds on the steady clock, so that a deadline doesn't move when the system's time is set. The
// value has no meaning by itself; the waits below add their bound to one reading and compare later
// ones with it.
double now() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// EnumWindows passes its callback a single LPARAM, so waitForWindow packs what visit needs into
// this and gets the answer back in found, which stays null when nothing matched. matches is
// borrowed and must outlive the enumeration.
struct Search {
  DWORD pid;
  const std::function<bool(HWND)>* matches;
  HWND found;
};

BOOL CALLBACK visit(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // TRUE goes on to the next window, FALSE stops, so the first match is kept. The caller's test
  // comes last and sees just visible windows of the wanted process.
  if (pid != search.pid || !IsWindowVisible(window) || !(*search.matches)(window)) return TRUE;
  search.found = window;
  return FALSE;
}

void send(INPUT input) {
  SendInput(1, &input, sizeof input);
  pause(30);
}

INPUT keyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

std::wstring wide(const std::string& utf8Text) {
  // With a length of -1 the count includes the closing null: "ab" gives 3, the string gets 2
  // characters, and the second call puts the null on the string's own terminator. A failed
  // conversion gives 0 and so an empty string; text after an embedded null is dropped.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8Text.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 1 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, utf8Text.c_str(), -1, &out[0], n);
  return out;
}

std::string utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 1 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
  return out;
}

void pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

WindowsProgram::~WindowsProgram() {
  if (process_.hProcess == nullptr) return;
  // TerminateProcess returns before the process is gone, hence the bounded wait. In the tests'
  // Session, run is declared after folder and so destroyed before it, which stops the program
  // before its folder goes.
  if (running()) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hProcess);
  CloseHandle(process_.hThread);
}

bool WindowsProgram::start(const std::wstring& program, const std::wstring& commandLine,
                           const std::wstring& folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into the command line it is given, so it gets a copy. The null
  // environment lets the program inherit this process's, which is how WL_RECORD_FILE reaches the
  // editor.
  std::wstring line = commandLine;
  return CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process_) != FALSE;
}

bool WindowsProgram::running() const {
  return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool WindowsProgram::ended(double seconds, DWORD& code) {
  if (process_.hProcess == nullptr) return false;
  // A process handle is signalled once the process has ended. It stays open here, so a caller may
  // ask again after a false, as endFromFileMenu does.
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) {
    return false;
  }
  return GetExitCodeProcess(process_.hProcess, &code) != FALSE;
}

HWND waitForWindow(DWORD pid, const std::function<bool(HWND)>& matches, double seconds) {
  for (double deadline = now() + seconds;; pause(50)) {
    Search search{pid, &matches, nullptr};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    // The search comes before the deadline, so even 0 seconds looks once; chooseFromMenu uses that
    // to ask whether a menu is open now.
    if (search.found != nullptr || now() > deadline) return search.found;
  }
}

HWND waitForTitle(DWORD pid, const std::wstring& title, double seconds) {
  return waitForWindow(
      pid, [&title](HWND window) { return titleOf(window) == title; }, seconds);
}

bool waitGone(HWND window, double seconds) {
  // The deadline is tested first here, so seconds must be above 0 for the window to be looked at.
  for (double deadline = now() + seconds; now() < deadline; pause(50)) {
    if (!IsWindow(window) || !IsWindowVisible(window)) return true;
  }
  return false;
}

bool waitForTitleOf(HWND window, const std::wstring& title, double seconds) {
  for (double deadline = now() + seconds; now() < deadline; pause(50)) {
    if (titleOf(window) == title) return true;
  }
  return false;
}

std::wstring titleOf(HWND window) {
  wchar_t text[512] = L"";
  GetWindowTextW(window, text, 512);
  return text;
}

RECT rectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

std::wstring controlText(HWND dialog, int id) {
  wchar_t text[2048] = L"";
  HWND control = GetDlgItem(dialog, id);
  // GetWindowTextW can't read a control's text in another process, but WM_GETTEXT can, as the
  // system carries the buffer across. The call blocks until the window's thread answers. A missing
  // control reads as empty, and text is cut at 2047 characters.
  if (control != nullptr) SendMessageW(control, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text));
  return text;
}

HWND focusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // GetFocus would tell of the calling thread's windows, so the focus is asked of the thread that
  // owns window.
  DWORD thread = GetWindowThreadProcessId(window, nullptr);
  return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

void keys(const std::vector<std::vector<WORD>>& chords) {
  for (const std::vector<WORD>& chord : chords) {
    for (WORD key : chord) send(keyInput(key, false));
    // Releasing in reverse keeps modifiers down around the key: Shift down, End down, End up,
    // Shift up.
    for (auto key = chord.rbegin(); key != chord.rend(); ++key) send(keyInput(*key, true));
    pause(120);
  }
}

void typeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // Each UTF-16 unit goes as its own press and release, with wVk left at 0 as KEYEVENTF_UNICODE
    // requires. A character beyond the 16-bit range is sent as its two surrogates.
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    send(input);
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    send(input);
  }
  pause(120);
}

INPUT mouseAt(POINT point, DWORD flags) {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute positions run over 65536 units across the primary screen. Adding half the size rounds
  // to the nearest: at a height of 768, y = 2 is 170.67 units and becomes 171, where cutting to
  // 170 would fall within pixel 1. The LL keeps the product from overflowing 32 bits.
  input.mi.dx = static_cast<LONG>((point.x * 65536LL + screenWidth / 2) / screenWidth);
  input.mi.dy = static_cast<LONG>((point.y * 65536LL + screenHeight / 2) / screenHeight);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
  return input;
}

bool typeInto(HWND dialog, int id, const std::wstring& text) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Selecting the whole line makes the typing replace it, including whatever an earlier attempt
    // left. The keys go to the focused window; id serves just to read the text back.
    keys({{VK_HOME}, {VK_SHIFT, VK_END}});
    typeText(text);
    if (waitUntil([&] { return controlText(dialog, id) == text; }, 1)) return true;
  }
  return false;
}

// The mouse moves there as a person moves it, through the input queue, so
// the window under it hears of the move before the button goes down. The
// press and the release carry the place too, so that they happen there
// whatever the queue has made of the move by then.
void clickAt(POINT point) {
  send(mouseAt(point, 0));
  pause(50);
  send(mouseAt(point, MOUSEEVENTF_LEFTDOWN));
  send(mouseAt(point, MOUSEEVENTF_LEFTUP));
  pause(120);
}

void drag(POINT from, POINT to) {
  send(mouseAt(from, 0));
  pause(50);
  send(mouseAt(from, MOUSEEVENTF_LEFTDOWN));
  pause(100);
  constexpr int kSteps = 5;
  for (int i = 1; i <= kSteps; ++i) {
    // Multiplying before dividing spreads the steps and ends exactly on to: a distance of 40 gives
    // 8, 16, 24, 32, 40, and one of 3 gives 0, 1, 1, 2, 3.
    POINT at{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps};
    send(mouseAt(at, 0));
    pause(30);
  }
  send(mouseAt(to, MOUSEEVENTF_LEFTUP));
  pause(150);
}

void clickControl(HWND dialog, int id) {
  RECT rect = rectOf(GetDlgItem(dialog, id));
  clickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void activate(HWND window) {
  SetForegroundWindow(window);
  waitUntil([window] { return GetForegroundWindow() == window; }, 2);
  pause(100);
}

bool chooseFromMenu(HWND window, const std::vector<WORD>& opener, WORD key) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  auto isMenu = [](HWND candidate) {
    wchar_t name[16] = L"";
    GetClassNameW(candidate, name, 16);
    return std::wstring(name) == L"#32768";  // the class of popup menus
  };
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A menu that is still closing must not be taken for the one opened.
    waitUntil([&] { return waitForWindow(pid, isMenu, 0) == nullptr; }, 2);
    activate(window);
    keys({opener});
    // True means that key was sent to an open menu, not that the item acted on it; callers check
    // the effect themselves.
    if (waitForWindow(pid, isMenu, 2) != nullptr) {
      keys({{key}});
      return true;
    }
    // Leaves any menu mode the opener's keys may have begun, so that the next attempt starts
    // afresh.
    keys({{VK_ESCAPE}});
  }
  return false;
}

std::string unixPath(const std::wstring& path) {
  using Convert = char*(CDECL*)(LPCWSTR);
  // Through a function type of no arguments, which any function pointer
  // may pass through.
  auto convert = reinterpret_cast<Convert>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  // Wine's kernel32 exports this function and Windows' doesn't, so elsewhere the pointer is null
  // and the result empty. The name comes from the process heap and is freed after copying.
  char* name = convert != nullptr ? convert(path.c_str()) : nullptr;
  if (name == nullptr) return "";
  std::string converted = name;
  HeapFree(GetProcessHeap(), 0, name);
  return converted;
}

// Wine starts a Unix program as it starts a Windows one, by its name on a
// drive (Z: is the Unix root); the program's handle can't be waited for,
// so the report says when it is done.
std::string dropFromX(const std::string& dropper, POINT point, const std::wstring& file,
                      const std::wstring& report, double seconds) {
  // The program is named the Windows way, /opt/drop becoming Z:\opt\drop, while the command line
  // keeps Unix paths, since a Unix program reads them.
  std::wstring program = L"Z:" + wide(dropper);
  for (wchar_t& c : program) {
    if (c == L'/') c = L'\\';
  }
  std::wstring line = L"\"" + wide(dropper) + L"\" " + std::to_wstring(point.x) + L" " +
                      std::to_wstring(point.y) + L" \"" + wide(unixPath(file)) + L"\" \"" +
                      wide(unixPath(report)) + L"\"";
  // Callers may use one report path for several drops; an old report left there would be taken for
  // this drop's answer.
  DeleteFileW(report.c_str());
  WindowsProgram source;
  if (!source.start(program, line, L"")) return "";
  std::string said;
  waitUntil(
      [&] {
        HANDLE in = CreateFileW(report.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
        if (in == INVALID_HANDLE_VALUE) return false;
        char buffer[256];
        DWORD got = 0;
        ReadFile(in, buffer, sizeof buffer, &got, nullptr);
        CloseHandle(in);
        said.assign(buffer, got);
        return true;
      },
      seconds);
  return said;
}

bool waitUntil(const std::function<bool()>& condition, double seconds) {
  for (double deadline = now() + seconds;; pause(30)) {
    // The condition is tested before the deadline, so it runs at least once, and again after the
    // last pause.
    if (condition()) return true;
    if (now() > deadline) return false;
  }
}

bool waitForFocus(HWND dialog, int id, double seconds) {
  // The control is looked up once, before the wait, so the dialog must already have it.
  HWND control = GetDlgItem(dialog, id);
  return waitUntil([dialog, control] { return focusOf(dialog) == control; }, seconds);
}
