// Driving a Windows program's windows from another process, as a person
// does: its windows are found by the process and their titles, and keys
// and mouse clicks go in through SendInput, the system's own input queue,
// to whichever window has the keyboard or lies under the mouse. What the
// windows show is read back by their handles (titles, rectangles, control
// texts), which are the same in every process.
//
// Under Wine the programs run on the X server of xvfb-run, in the test
// prefix's virtual desktop (tools/wine-session.sh), so that they have a
// screen and a window manager of Windows' own. Every wait has a bound; a
// program still running when its test ends is ended.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/windows_desktop.h"

// Text between the test (UTF-8) and Windows (UTF-16).
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& text);

void pause(int milliseconds);

class WindowsProgram {
 public:
  WindowsProgram() = default;
  ~WindowsProgram();
  WindowsProgram(const WindowsProgram&) = delete;
  WindowsProgram& operator=(const WindowsProgram&) = delete;

  // Starts program with commandLine (its own name first), in folder.
  bool start(const std::wstring& program, const std::wstring& commandLine,
             const std::wstring& folder);
  bool running() const;
  // True with the exit code when the program ends within seconds.
  bool ended(double seconds, DWORD& code);
  DWORD id() const { return process_.dwProcessId; }

 private:
  PROCESS_INFORMATION process_{};
};

// The first visible top-level window of process pid that matches, waiting
// up to seconds for it; null when none came.
HWND waitForWindow(DWORD pid, const std::function<bool(HWND)>& matches, double seconds);
HWND waitForTitle(DWORD pid, const std::wstring& title, double seconds);
// Waits up to seconds until window is gone or hidden.
bool waitGone(HWND window, double seconds);
// Waits up to seconds until window's title is title.
bool waitForTitleOf(HWND window, const std::wstring& title, double seconds);

std::wstring titleOf(HWND window);
RECT rectOf(HWND window);
std::wstring controlText(HWND dialog, int id);
// The control of window's thread that has the keyboard; null for none.
HWND focusOf(HWND window);

// Keys: each chord is pressed in order and released in reverse, the next
// chord after a short pause; the window that has the keyboard gets them.
void keys(const std::vector<std::vector<WORD>>& chords);
// Types text as characters, whatever the keyboard's layout.
void typeText(const std::wstring& text);
// Types text over the whole text of control id of dialog, which has the
// keyboard, and checks that it arrived, typing it again should a key have
// gone astray; false when it never arrived whole.
bool typeInto(HWND dialog, int id, const std::wstring& text);
// A left click at a point of the screen, or in the middle of a control.
void clickAt(POINT point);
void clickControl(HWND dialog, int id);
// Presses the left button at from, moves the mouse to to in steps, and
// lets the button go there.
void drag(POINT from, POINT to);
// Makes window the one that has the keyboard, waiting until it is.
void activate(HWND window);
// Opens a menu of window with the keys of opener (Alt+F, Alt+Space) and
// presses key in it, trying again should the menu not have opened; false
// when it never did.
bool chooseFromMenu(HWND window, const std::vector<WORD>& opener, WORD key);

// Under Wine, the Unix name of a Windows path; empty elsewhere.
std::string unixPath(const std::wstring& path);
// Under Wine, drops file (a Windows path) on whatever lies at point of the
// screen through the X server's drag and drop, as a Linux file manager
// does, from the drag source dropper (the Unix path of
// tests/e2e/xdnd_drop.c, built for the build machine). Returns what the
// source reports (tests/e2e/xdnd_drop.c), which it writes to report;
// empty when it said nothing within seconds. The virtual desktop, and so
// the screen, lies at the X screen's top-left corner.
std::string dropFromX(const std::string& dropper, POINT point, const std::wstring& file,
                      const std::wstring& report, double seconds);

// Waits up to seconds until condition holds.
bool waitUntil(const std::function<bool()>& condition, double seconds);
// Waits up to seconds until control id of dialog has the keyboard.
bool waitForFocus(HWND dialog, int id, double seconds);
