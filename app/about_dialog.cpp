// The About box's dialog procedure: placed beside its owner, closed by OK
// or Cancel, moved by a press on its background.
#include "app/about_dialog.h"

#include "app/resources.h"
#include "app/window_placement.h"

AboutDialog aboutDialog;
AboutDialog* currentAboutDialog = nullptr;

namespace {

void aboutDialogProc(WindowHandle window, const UiMessage& message) {
  switch (message.kind) {
    case UiMessageKind::Init:
      placeBesideOwner(window, currentAboutDialog->parent, 64, 4);
      break;
    case UiMessageKind::Command:
      if (message.command == kCommandOk || message.command == kCommandCancel) endDialog(window, 0);
      break;
    case UiMessageKind::LeftButtonDown:
      // The box has no title bar to grab: its whole background is one.
      startMoveWithMouse(window);
      break;
    default:
      break;
  }
}

}  // namespace

int32_t AboutDialog::show(WindowHandle parentWindow) {
  currentAboutDialog = this;
  parent = parentWindow;
  return runModalDialog(programResources, kDialogAbout, parent, aboutDialogProc);
}
