// The MainWindow exists before its window does: the dialog procedure
// reaches it through mainWindow while the window is still being created.
#include "app/startup.h"

#include "app/main_window.h"
#include "app/resources.h"

bool openMainWindow() {
  mainWindow = new MainWindow;
  WindowHandle window = createDialog(programResources, kDialogMainWindow, nullptr, mainWindowProc);
  if (window == nullptr) {
    delete mainWindow;
    mainWindow = nullptr;
    return false;
  }
  mainWindow->window = window;
  showWindow(window);
  return true;
}

void closeMainWindow() {
  delete mainWindow;
  mainWindow = nullptr;
}
