// What tests use to drive the user-interface layer without a person.
//
// The open-file dialog is answered by an answerer when one is set: the
// dialog is prepared exactly as it would be shown, the answerer reads what
// the user would see and gives the answer, and the dialog is never shown.
#pragma once
#include <string>
#include <vector>

#include "platform/ui_window.h"

// The prepared open-file dialog, as the user would see it (UTF-8).
struct ShownFileDialog {
  std::string title;
  std::string directory;                 // the folder it opens in
  std::string fileName;                  // the text in the file-name box
  std::vector<std::string> nameFilters;  // the file types as listed, in order
  std::string selectedNameFilter;
  bool nativeDialog;                     // false: the toolkit's own dialog
};

// Returns true with the chosen path (UTF-8) to confirm, false to cancel.
using FileDialogAnswerer = bool (*)(void* context, const ShownFileDialog& shown,
                                    std::string& chosenPath);

// Sets the answerer; null shows the real dialog again.
void setFileDialogAnswerer(FileDialogAnswerer answerer, void* context);

// The toolkit's widget of a window, for tests that click its controls. Each
// control's object name is its id in decimal, each menu item's action is
// named "menu-" and its id, and the system menu is named "system-menu".
class QWidget;
QWidget* widgetOf(WindowHandle window);
