// Start-up and end of the main window, around the application's message
// loop: main() runs them in order, and the tests run them the same way.
#pragma once

// Creates the MainWindow and its window from dialog 105, and shows it.
// The settings must be loaded. False, with no window left, when the window
// can't be created.
bool openMainWindow();
// Deletes the MainWindow after the message loop has ended.
void closeMainWindow();
