// The settings dialog's procedure and commands. Initialisation places the
// dialog and fills the controls; every command after that is one small
// step on the working copy, followed by refreshControls where a flag
// changed, so that the check marks and the enabled controls always show
// the copy's flags.
//
// A flag counts as on only when it is 1: a flag of 2 from a hand-edited
// settings file shows unchecked, and a click makes it 1. The edits'
// lengths follow the settings' fields: the option texts are read up to 511
// bytes, the extensions up to 30, although the user can type only 16 bytes
// of an extension; a longer one from the settings file shows whole and is
// cut when it is read. An extension with a folder separator is refused
// when the dialog is confirmed.
#include "app/settings_dialog.h"

#include <cstdio>
#include <string>

#include "app/resources.h"
#include "core/split_path.h"
#include "core/text.h"
#include "platform/file_names.h"
#include "platform/ui_controls.h"
#include "platform/ui_file_dialog.h"
#include "platform/ui_message_box.h"
#include "platform/ui_paths.h"

SettingsDialog settingsDialog;
SettingsDialog* currentSettingsDialog = nullptr;

namespace {

// Two pairs of a description and a pattern: programs, all files.
const char kEditorFilter[] =
    "\216\300\215s\314\247\262\331 (*.exe)\0*.exe\0"                      // 実行ﾌｧｲﾙ (*.exe)
    "\202\267\202\327\202\304\202\314\314\247\262\331 (*.*)\0*.*\0";  // すべてのﾌｧｲﾙ (*.*)

constexpr int32_t kOptionLimit = 512;         // what the user can type into an option
constexpr int32_t kExtensionLimit = 16;       // ... into an extension
constexpr int32_t kOptionReadSize = 512;      // options are read up to 511 bytes
constexpr int32_t kExtensionReadSize = 31;    // extensions up to 30
constexpr int32_t kEditorFileBufferSize = 512;
constexpr int32_t kEditorFileSize = 511;      // a chosen path holds at most 510 bytes

// The editor open-file dialog's file name: the initial name going in, the
// chosen path coming out.
char editorFileBuffer[kEditorFileBufferSize];

static_assert(kOptionReadSize <= kEditorTextSize, "an option read fits its field");
static_assert(kExtensionReadSize <= kExtensionSize, "an extension read fits its field");
static_assert(kEditorFileBufferSize <= kEditorTextSize, "a chosen editor fits ENAME");

void settingsDialogProc(WindowHandle window, const UiMessage& message) {
  if (currentSettingsDialog != nullptr) currentSettingsDialog->onMessage(window, message);
}

int32_t flipped(int32_t flag) { return flag == 1 ? 0 : 1; }

// The editor's title as the dialog shows it: the name after its path's last
// separator, the base name with its extension.
std::string titleOf(const PathParts& parts) {
  return std::string(parts.baseName) + parts.extension;
}

// "拡張子に \ / は使えません。", with the separators of this system.
std::string separatorRefusal() {
  std::string text = "\212g\222\243\216q\202\311";  // 拡張子に
  for (const char* c = kFolderSeparators; *c != '\0'; ++c) text += std::string(" ") + *c;
  return text + " \202\315\216g\202\246\202\334\202\271\202\361\201B";  // は使えません。
}

}  // namespace

Placement settingsDialogPlacement(int32_t width, int32_t height, ScreenSize screen) {
  return Placement{screen.width / 2 - width / 2, screen.height / 2 - (height / 4) * 3};
}

int32_t SettingsDialog::show(WindowHandle parentWindow) {
  currentSettingsDialog = this;
  parent = parentWindow;
  return runModalDialog(programResources, kDialogSettings, parent, settingsDialogProc);
}

void SettingsDialog::onMessage(WindowHandle from, const UiMessage& message) {
  switch (message.kind) {
    case UiMessageKind::Init:
      window = from;
      place();
      initControls();
      break;
    case UiMessageKind::Command:
      handleCommand(message.command & 0xFFFF);
      break;
    default:
      break;
  }
}

void SettingsDialog::place() {
  WindowRect outer = windowRect(window);
  Placement at =
      settingsDialogPlacement(outer.right - outer.left, outer.bottom - outer.top, screenSize());
  moveWindow(window, at.x, at.y);
}

// An editor whose title can't be had, because its path names no file or
// the name does not fit the editor's buffer, is dropped from the settings
// themselves, before the working copy is taken, and stays dropped even if
// the dialog is cancelled.
void SettingsDialog::initControls() {
  EditorSettings& editor = settings.editor;
  PathParts parts;
  bool whole = splitPath(editor.ENAME, parts);  // a part cut: the name is longer still
  std::string title = titleOf(parts);
  if (whole && !title.empty() && title.size() < kEditorFileBufferSize) {
    setControlText(window, kIdEditorName, title.c_str());
  } else {
    editor.ENAME[0] = '\0';
  }

  limitControlText(window, kIdFileOption, kOptionLimit);
  limitControlText(window, kIdStartOption, kOptionLimit);
  limitControlText(window, kIdLineOption, kOptionLimit);
  limitControlText(window, kIdExtensionBig, kExtensionLimit);
  limitControlText(window, kIdExtensionLittle, kExtensionLimit);

  setControlText(window, kIdExtensionBig, settings.EXTB);
  setControlText(window, kIdExtensionLittle, settings.EXTL);
  setControlText(window, kIdFileOption, editor.FOPT);
  setControlText(window, kIdStartOption, editor.SOPT);
  setControlText(window, kIdLineOption, editor.LOPT);

  working = editor;
  refreshControls();
}

// Turning the association off disables every editor control; turning it on
// enables them, but each option edit only while its own flag is on.
void SettingsDialog::refreshControls() {
  bool startOption = working.SFLAG == 1;
  checkControl(window, kIdUseStartOption, startOption);
  enableControl(window, kIdStartOption, startOption);

  bool lineOption = working.LFLAG == 1;
  checkControl(window, kIdUseLineOption, lineOption);
  enableControl(window, kIdLineOption, lineOption);

  bool useEditor = working.CFLAG == 1;
  checkControl(window, kIdUseEditor, useEditor);
  for (int32_t id : {kIdEditorLabel, kIdEditorName, kIdBrowseEditor, kIdFileOptionLabel,
                     kIdUseStartOption, kIdUseLineOption, kIdFileOption}) {
    enableControl(window, id, useEditor);
  }
  if (!useEditor) {
    enableControl(window, kIdStartOption, false);
    enableControl(window, kIdLineOption, false);
  }
}

void SettingsDialog::handleCommand(int32_t id) {
  switch (id) {
    case kIdUseEditor:
      working.CFLAG = flipped(working.CFLAG);
      refreshControls();
      break;
    case kIdUseStartOption:
      working.SFLAG = flipped(working.SFLAG);
      refreshControls();
      break;
    case kIdUseLineOption:
      working.LFLAG = flipped(working.LFLAG);
      refreshControls();
      break;
    case kIdBrowseEditor:
      if (browseEditor(working.ENAME) == 1) {
        PathParts parts;
        splitPath(working.ENAME, parts);
        setControlText(window, kIdEditorName, titleOf(parts).c_str());
      }
      break;
    case kCommandOk:
      confirm();
      break;
    case kCommandCancel:
      endDialog(window, kCommandCancel);
      break;
    default:
      break;
  }
}

// Every option edit is read, also one that its flag has disabled. An
// extension with a folder separator in it would send the image into some
// other folder: the dialog says so and stays open, with nothing taken.
void SettingsDialog::confirm() {
  char big[kExtensionReadSize];
  char little[kExtensionReadSize];
  controlText(window, kIdExtensionBig, big, sizeof big);
  controlText(window, kIdExtensionLittle, little, sizeof little);
  if (holdsFolderSeparator(big) || holdsFolderSeparator(little)) {
    showInformationBox(window, "Wordloom", separatorRefusal().c_str());
    return;
  }
  controlText(window, kIdFileOption, working.FOPT, kOptionReadSize);
  controlText(window, kIdStartOption, working.SOPT, kOptionReadSize);
  controlText(window, kIdLineOption, working.LOPT, kOptionReadSize);
  settings.editor = working;
  copyText(settings.EXTB, big);
  copyText(settings.EXTL, little);
  endDialog(window, kCommandOk);
}

// The open-file dialog starts in the editor's folder on its name, or in
// the current folder when there is no editor yet. A chosen path that the
// buffer can't hold, or that has no code page 932 form, is taken as a
// cancel: the editor stays as it was.
int32_t SettingsDialog::browseEditor(char (&path)[kEditorTextSize]) {
  PathParts parts;
  splitPath(path, parts);
  char directory[sizeof parts.drive + kPathPartSize];
  std::snprintf(directory, sizeof directory, "%s%s", parts.drive, parts.directory);
  // The name fits: an editor whose title would not was dropped on opening.
  copyText(editorFileBuffer, titleOf(parts).c_str());

  OpenFileRequest request{window, kEditorFilter, 1, directory, editorFileBuffer, ""};
  std::string chosen;
  if (!chooseOpenFile(request, chosen)) return 0;
  if (!takeSystemPath(chosen.c_str(), editorFileBuffer, kEditorFileSize)) return 0;
  copyText(path, editorFileBuffer);
  return 1;
}
