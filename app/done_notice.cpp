// The notice's dialog procedure: placed beside its owner with the
// information icon, closed by OK or Cancel.
#include "app/done_notice.h"

#include "app/resources.h"
#include "app/window_placement.h"
#include "platform/ui_controls.h"
#include "platform/ui_icons.h"

// Runs a modal notice: show stores the notice and its owner, and the dialog procedure reads them
// back at Init.
DoneNotice doneNotice;
DoneNotice* currentDoneNotice = nullptr;

namespace {

void doneNoticeProc(WindowHandle window, const UiMessage& message) {
  switch (message.kind) {
    case UiMessageKind::Init:
      placeBesideOwner(window, currentDoneNotice->parent, 64, 24);
      // The template names no icon for this control, its last field being 0, so the picture is set
      // here.
      setControlIcon(window, kIdNoticeIcon, standardIcon(StandardIcon::Information));
      break;
    case UiMessageKind::Command:
      if (message.command == kCommandOk || message.command == kCommandCancel) endDialog(window, 0);
      break;
    default:
      break;
  }
}

}  // namespace

int32_t DoneNotice::show(WindowHandle parentWindow) {
  // Both assignments come before the dialog runs, because Init dereferences currentDoneNotice to
  // find the parent.
  currentDoneNotice = this;
  parent = parentWindow;
  return runModalDialog(programResources, kDialogDoneNotice, parent, doneNoticeProc);
}
