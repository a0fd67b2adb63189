// The main window's dialog procedure and commands. Each message of the
// window leads to one small operation: initialisation, the minimised state
// of the system menu's version item, a command, a dropped file. The paths
// of scripts cross from the system here, through one gate that takes them
// or says which one it refused.
#include "app/main_window.h"

#include <cstdio>
#include <string>

#include "app/about_dialog.h"
#include "app/done_notice.h"
#include "app/editor_launch.h"
#include "app/resources.h"
#include "app/settings_dialog.h"
#include "app/settings_store.h"
#include "app/window_placement.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/session.h"
#include "app/settings.h"
#include "core/split_path.h"
#include "core/text.h"
#include "diag/diagnose.h"
#include "diag/render.h"
#include "platform/ui_application.h"
#include "platform/ui_controls.h"
#include "platform/ui_file_dialog.h"
#include "platform/ui_menus.h"
#include "platform/ui_message_box.h"
#include "platform/ui_paths.h"

MainWindow* mainWindow = nullptr;
int32_t scriptChosen = 0;
const char* commandLineArgument = nullptr;

namespace {

// Two pairs of a description and a pattern: text files, all files.
const char kScriptFilter[] =
    "txt \314\247\262\331(*.txt)\0*.txt\0"                                  // txt ﾌｧｲﾙ(*.txt)
    "\202\267\202\327\202\304\202\314\314\247\262\331(*.*)\0*.*\0";  // すべてのﾌｧｲﾙ(*.*)
const char kBrowseTitle[] = "\275\270\330\314\337\304 \314\247\262\331\216w\222\350";  // ｽｸﾘﾌﾟﾄ ﾌｧｲﾙ指定

// 設定ﾌｧｲﾙ'%s'を正しく読み込めないため、設定はこのﾌｧｲﾙに保存されません。
const char kTextSettingsNotSaved[] =
    "\220\335\222\350\314\247\262\331'%s'\202\360\220\263\202\265\202\255\223\307\202\335"
    "\215\236\202\337\202\310\202\242\202\275\202\337\201A\220\335\222\350\202\315\202\261"
    "\202\314\314\247\262\331\202\311\225\333\221\266\202\263\202\352\202\334\202\271\202\361"
    "\201B";

constexpr int32_t kBrowseTextSize = 1024;
// The open-file dialog starts where the last choice was made.
char browseFileName[kBrowseTextSize];
char browseDirectory[kBrowseTextSize];

// The most warnings the message box shows, one a line; a line after them
// says how many more there were.
constexpr int32_t kShownWarnings = 100;
// "ほかに %d 件の警告があります"
const char kTextMoreWarnings[] =
    "\202\331\202\251\202\311 %d \214\217\202\314\214x\215\220\202\252\202\240\202\350\202\334"
    "\202\267";

// A conversion shows itself in the window's controls and the notice. Its
// warnings go to the message box once the image is written, where the box
// would else be cleared, before the notice.
class WindowReport : public ConversionReport {
 public:
  explicit WindowReport(WindowHandle window) : window_(window) {}
  void setMessage(const char* text) override { setControlText(window_, kIdMessageBox, text); }
  void enableEdit(bool enabled) override { enableControl(window_, kIdEdit, enabled); }
  void warning(const CompileWarning& warning) override {
    if (++warningCount_ > kShownWarnings) return;
    if (!warnings_.empty()) warnings_ += '\n';
    warnings_ += windowText(diagnoseWarning(warning), Language::Japanese);
  }
  void showNotice() override {
    if (warningCount_ > kShownWarnings) {
      char more[sizeof kTextMoreWarnings + 16];
      std::snprintf(more, sizeof more, kTextMoreWarnings,
                    static_cast<int>(warningCount_ - kShownWarnings));
      warnings_ += std::string("\n") + more;
    }
    if (!warnings_.empty()) setControlText(window_, kIdMessageBox, warnings_.c_str());
    doneNotice.show(window_);
  }

 private:
  WindowHandle window_;
  std::string warnings_;  // code page 932
  int32_t warningCount_ = 0;
};

}  // namespace

void mainWindowProc(WindowHandle window, const UiMessage& message) {
  if (mainWindow != nullptr) mainWindow->onMessage(window, message);
}

MainWindow::MainWindow() = default;

MainWindow::~MainWindow() {
  if (window != nullptr) destroyWindow(window);
}

void MainWindow::onMessage(WindowHandle from, const UiMessage& message) {
  switch (message.kind) {
    case UiMessageKind::Init:
      initialise(from);
      break;
    case UiMessageKind::Size:
      enableSystemMenuItem(window, kIdAbout, message.size != SizeKind::Minimized);
      break;
    case UiMessageKind::Command:
      handleCommand(static_cast<uint16_t>(message.command & 0xFFFF));
      break;
    case UiMessageKind::DropFiles:
      // Only the first of several dropped files is taken.
      bringToFront(window);
      takeSystemScript(message.files[0]);
      break;
    case UiMessageKind::LeftButtonDown:
      break;
  }
}

void MainWindow::initialise(WindowHandle created) {
  window = created;
  icon = loadIcon(programResources, kIconProgram);
  setWindowIcon(window, icon);

  char versionItem[128];
  loadString(programResources, kStringVersionItem, versionItem, sizeof versionItem);
  appendSystemMenuSeparator(window);
  appendSystemMenuItem(window, kIdAbout, versionItem);
  enableSystemMenuItem(window, kSystemMaximize, false);
  enableSystemMenuItem(window, kSystemSize, false);

  place();
  setControlText(window, kIdScriptLabel, "");
  if (settings.SCR[0] != '\0') {
    char saved[kScriptPathSize];
    copyText(saved, settings.SCR);
    setScript(saved);
  }
  // A script named on the command line replaces the saved one.
  if (commandLineArgument != nullptr && commandLineArgument[0] != '\0') {
    takeSystemScript(commandLineArgument);
  }
  updateTitle();
  tellOfUnsavedSettings();
}

// A settings file that could not be read faithfully is left as it is. The
// message box says so once, below what start-up may have put there already.
void MainWindow::tellOfUnsavedSettings() {
  const std::string& file = unsavedSettingsFile();
  if (file.empty()) return;
  char shown[2 * kScriptPathSize];
  shownPath(file.c_str(), shown, sizeof shown);
  char before[2 * kScriptPathSize + 64];
  controlText(window, kIdMessageBox, before, sizeof before);
  char message[sizeof before + sizeof shown + sizeof kTextSettingsNotSaved];
  int n = before[0] == '\0' ? 0 : std::snprintf(message, sizeof message, "%s\n", before);
  std::snprintf(message + n, sizeof message - n, kTextSettingsNotSaved, shown);
  setControlText(window, kIdMessageBox, message);
}

// Where the window was left, moved onto the screen; centred the first time.
void MainWindow::place() {
  WindowRect outer = windowRect(window);
  int32_t width = outer.right - outer.left;
  int32_t height = outer.bottom - outer.top;
  Placement at;
  if (settings.WIN_X == kNoWindowPosition || settings.WIN_Y == kNoWindowPosition) {
    at = centredOnScreen(width, height, screenSize());
  } else {
    at = clampedToScreen(settings.WIN_X, settings.WIN_Y, width, height, screenSize());
  }
  moveWindow(window, at.x, at.y);
}

// A path from the system becomes the current script when it fits the
// settings and has a code page 932 form. Otherwise the current script stays
// and the message box says which path could not be taken.
void MainWindow::takeSystemScript(const char* systemPath) {
  char path[kScriptPathSize];
  if (takeSystemPath(systemPath, path, sizeof path)) {
    setScript(path);
  } else {
    refusePath(systemPath);
  }
}

void MainWindow::refusePath(const char* systemPath) {
  char shown[2 * kScriptPathSize];
  shownPath(systemPath, shown, sizeof shown);
  char message[sizeof shown + 64];
  std::snprintf(message, sizeof message, kTextCannotRead, shown);
  setControlText(window, kIdMessageBox, message);
}

void MainWindow::handleCommand(uint16_t id) {
  switch (id) {
    case kCommandOk:
    case kCommandCancel:
      exitProgram();
      break;
    case kIdConvert:
      convertScript();
      break;
    case kIdBrowse:
      browseScript();
      break;
    case kIdSettings:
      showSettings();
      break;
    case kIdEdit:
      openEditor();
      break;
    case kIdAbout:
      aboutDialog.show(window);
      break;
    case kIdBigEndian:
      settings.TYPE = 0;
      updateTitle();
      break;
    case kIdLittleEndian:
      settings.TYPE = 1;
      updateTitle();
      break;
    default:
      break;
  }
}

// The extensions in the title and the Edit button may have changed. The
// button goes off with the association; it comes on with it only once a
// script has been chosen, since before that there is nothing to open.
void MainWindow::showSettings() {
  settingsDialog.show(window);
  updateTitle();
  if (settings.editor.CFLAG == 0) {
    enableControl(window, kIdEdit, false);
  } else if (scriptChosen == 1) {
    enableControl(window, kIdEdit, true);
  }
}

// An editor that can't be started is named in a message box with the
// reason, so that Edit never silently does nothing.
void MainWindow::openEditor() {
  EditorLaunchResult launch = launchEditor();
  char notice[kEditorCommandLineSize + 128];
  if (editorLaunchNotice(launch, notice, sizeof notice)) {
    showInformationBox(window, "Wordloom", notice);
  }
}

void MainWindow::exitProgram() {
  WindowRect outer = windowRect(window);
  saveSettings(outer.left, outer.top);
  endDialog(window, 0);
  postQuit(0);
}

// The conversion runs here to its end; the message box, the Edit button and
// the completion notice show what became of it.
void MainWindow::convertScript() {
  setControlText(window, kIdMessageBox, "");
  beginWaitCursor();
  copyText(lastErrorFile, settings.SCR);
  bool bigEndian = settings.TYPE == 0;
  ConversionRequest request;
  request.scriptPath = settings.SCR;
  request.bigEndian = bigEndian;
  request.extension = bigEndian ? settings.EXTB : settings.EXTL;
  request.editAllowed = settings.editor.CFLAG == 1;
  WindowReport report(window);
  convert(request, report);
  endWaitCursor();
}

void MainWindow::browseScript() {
  if (settings.SCR[0] != '\0') {
    PathParts parts;
    splitPath(settings.SCR, parts);
    std::snprintf(browseDirectory, sizeof browseDirectory, "%s%s", parts.drive, parts.directory);
    std::snprintf(browseFileName, sizeof browseFileName, "%s%s", parts.baseName, parts.extension);
  } else {
    browseFileName[0] = '\0';
  }
  if (browseFileName[0] == '\0') copyText(browseFileName, "*.txt");

  OpenFileRequest request{window, kScriptFilter, 1, browseDirectory, browseFileName, kBrowseTitle};
  std::string chosen;
  if (!chooseOpenFile(request, chosen)) return;
  char path[kScriptPathSize];
  if (!takeSystemPath(chosen.c_str(), path, sizeof path)) {
    refusePath(chosen.c_str());
    return;
  }
  copyText(browseFileName, path);
  setScript(browseFileName);
}

void MainWindow::setScript(const char* path) {
  copyText(settings.SCR, path);
  setCurrentScript(path);
  PathParts parts;
  splitPath(path, parts);
  char label[2 * kPathPartSize];
  std::snprintf(label, sizeof label, "%s%s", parts.baseName, parts.extension);
  setControlText(window, kIdScriptLabel, label);
  enableControl(window, kIdConvert, true);
  enableControl(window, kIdEdit, settings.editor.CFLAG != 0);
  scriptChosen = 1;
}

void MainWindow::updateTitle() {
  char title[128];
  bool bigEndian = settings.TYPE == 0;
  checkMenuItem(window, kIdBigEndian, bigEndian);
  checkMenuItem(window, kIdLittleEndian, !bigEndian);
  if (bigEndian) {
    std::snprintf(title, sizeof title, "%s - Big Endian [%s]", "Wordloom", settings.EXTB);
  } else {
    std::snprintf(title, sizeof title, "%s - Little Endian [%s]", "Wordloom", settings.EXTL);
  }
  setWindowTitle(window, title);
}
