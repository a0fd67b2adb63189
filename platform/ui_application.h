// The user-interface session of the process: its start, the message loop,
// the quit message, the screen and the cursor.
#pragma once
#include <cstddef>
#include <cstdint>

// Connects to the display and prepares the dialog fonts, and sets the
// process up for a window: on Linux a file-size limit then fails a write
// instead of ending the process (SIGXFSZ is ignored). False, with the
// reason in reason (UTF-8), when there is no display to show windows on
// (Windows always has one). argc and argv may lose the options that the
// toolkit takes for itself; on Windows the words of argv become those of
// the wide command line in UTF-8, the form of every system path here.
bool startUi(int& argc, char** argv, char* reason, size_t reasonSize);
// Closes the session that startUi opened.
void stopUi();

// Runs the application's message loop until the quit message arrives;
// returns the code that postQuit gave it.
int32_t runMessageLoop();
// Posts the quit message: the message loop ends once the message being
// handled now is done.
void postQuit(int32_t code);

struct ScreenSize {
  int32_t width, height;
};
// The size of the primary screen, in the pixels that window positions use.
ScreenSize screenSize();

// The wait cursor over every window of the program, until endWaitCursor.
// A modal dialog opened meanwhile shows the ordinary cursor.
void beginWaitCursor();
void endWaitCursor();
