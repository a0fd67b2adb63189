// What the window tests share: a program folder holding the settings file,
// the main window opened the way start-up opens it, its controls and menu
// items found by id, and modal dialogs answered from a timer.
//
// The widgets are real and run headless (the offscreen platform). A modal
// dialog runs its own loop inside whatever opened it, so a test hands the
// opening action and the answer to answerModal: a timer polls for the
// dialog, runs the answer on it and closes it if the answer did not, so a
// failed check never leaves a dialog open and the test never hangs.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/ui_test_seam.h"
#include "tests/support/scratch_folder.h"

class QAction;
class QWidget;

// The section line of the settings file, [設定] in code page 932.
extern const std::string kSettingsSection;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the settings file: the section line, then keys ("KEY=value" lines).
  void writeSettings(const std::string& keys);
  // Loads the settings and opens the main window, with argument as the
  // command line's first argument (null for none).
  void openWindow(const char* argument = nullptr);
  // Command 2 from the File menu, then the message loop until its quit;
  // returns the loop's code (-1 when no quit came).
  int exitThroughMenu();
  // Runs the message loop until the quit; -1 when none comes.
  int runLoopUntilQuit();

  QWidget* window() const;
  QWidget* control(int id) const;
  // A menu-bar item, or when there is none of that id, a system-menu item.
  QAction* menuItem(int id) const;
  std::string title() const;
  // The text of a label, button or edit control (UTF-8).
  std::string textOf(int id) const;
  bool enabled(int id) const;
  void click(int id);
  // Drops files on a widget of the window (the window itself by default).
  void drop(const std::vector<std::string>& paths, QWidget* target = nullptr);

  std::string settingsFile() const;

  ScratchFolder folder;
};

// Runs open, which is to open a modal dialog, and calls answer with the
// dialog once it is shown. True when a modal dialog was shown.
bool answerModal(const std::function<void()>& open, const std::function<void(QWidget*)>& answer);

// The browse answer that the test seam gives: the chosen path, or cancel
// when it is empty; what the dialog showed is kept.
struct BrowseAnswer {
  std::string chosen;
  ShownFileDialog shown;
  int calls = 0;
};

bool answerBrowse(void* context, const ShownFileDialog& shown, std::string& chosenPath);

// The text of a label, button or edit widget (UTF-8).
std::string widgetText(QWidget* widget);

// Chooses path in the toolkit's own file dialog as a user does: types it
// into the file name field and presses Open. (QFileDialog::selectFile leaves
// the field alone while it has the focus, so it can't stand in for typing.)
void chooseFile(QWidget* fileDialog, const std::string& path);

// The outer rectangle's top-left corner of a window.
struct Corner {
  int x, y;
  bool operator==(const Corner& other) const { return x == other.x && y == other.y; }
};
Corner cornerOf(QWidget* window);
void PrintTo(const Corner& corner, std::ostream* out);

// The key's value in a settings file's text ("" when it is missing).
std::string keyOf(const std::string& file, const std::string& key);
