// The main window (dialog 105 with menu 101): the one window of the
// program, modeless, in the application's message loop.
//
// It names the current script and converts it. The script comes from the
// settings, the command line, the open-file dialog or a file dropped on the
// window; the Type menu sets the byte order, which the title and the check
// marks follow; the convert button runs a whole conversion on the spot,
// reporting through the message box, the Edit button and the completion
// notice; the Edit button opens the last error in the user's editor, which
// the settings dialog sets up along with the output extensions, and says
// so in a message box when the editor can't be started. A settings file
// that start-up could not read faithfully is named in the message box, once,
// as one that will not be saved. Exit, from the menu or the close box,
// saves the settings with the window's position and posts the quit message.
#pragma once
#include <cstdint>

#include "platform/ui_icons.h"
#include "platform/ui_window.h"

class MainWindow {
 public:
  MainWindow();
  virtual ~MainWindow();

  void onMessage(WindowHandle from, const UiMessage& message);
  // id: the low 16 bits of the command, as an unsigned number.
  void handleCommand(uint16_t id);
  void setScript(const char* path);
  void browseScript();
  void updateTitle();

  WindowHandle window = nullptr;
  IconHandle icon = nullptr;

 private:
  void initialise(WindowHandle created);
  void place();
  void takeSystemScript(const char* systemPath);
  void refusePath(const char* systemPath);
  void tellOfUnsavedSettings();
  void convertScript();
  void showSettings();
  void openEditor();
  void exitProgram();
};

// The one main window; null before start-up creates it and after it ends.
extern MainWindow* mainWindow;
// 0 until a script has been made current, then 1.
extern int32_t scriptChosen;
// The first argument of the command line (the system's form), or null.
extern const char* commandLineArgument;

void mainWindowProc(WindowHandle window, const UiMessage& message);
