// The settings dialog (dialog 113): the two output extensions and the
// editor association that the Edit button uses, in a modal dialog over the
// main window.
//
// The dialog edits a working copy of the editor settings. Its three check
// boxes flip their flags in the copy and enable the controls that the
// flags govern; the browse button picks the editor program. Confirming
// ("決定") reads the option texts into the copy, puts the copy back into
// the settings whole and reads the two extensions (an extension with a
// folder separator is refused, and the dialog stays open); cancelling ("ｷｬﾝｾﾙ"),
// Esc or closing the dialog drops the copy. Nothing goes to the settings
// file here: that happens at exit.
#pragma once
#include <cstdint>

#include "app/window_placement.h"
#include "app/settings.h"
#include "platform/ui_application.h"
#include "platform/ui_window.h"

class SettingsDialog {
 public:
  // Runs the dialog over parent until it is confirmed or cancelled; returns
  // kCommandOk or kCommandCancel.
  int32_t show(WindowHandle parent);

  void onMessage(WindowHandle from, const UiMessage& message);
  void initControls();
  void refreshControls();
  // Lets the user choose the editor program, starting from path; 1 with the
  // chosen file in path, 0 with path as it was when they cancel.
  int32_t browseEditor(char (&path)[kEditorTextSize]);

  WindowHandle parent = nullptr;
  WindowHandle window = nullptr;
  EditorSettings working{};

 private:
  void place();
  void handleCommand(int32_t id);
  void confirm();
};

extern SettingsDialog settingsDialog;
// The dialog being shown; its dialog procedure reaches it through this.
extern SettingsDialog* currentSettingsDialog;

// Where a width x height dialog goes: centred across, and its middle a
// quarter of its height above the middle of the screen. Each division drops
// the fraction, the height's quarter before it is tripled; nothing keeps
// the dialog on the screen.
Placement settingsDialogPlacement(int32_t width, int32_t height, ScreenSize screen);
