/*
 * Drives the real main window from a test through globals shared with the program: the program
 * directory, the settings, the current script and the main window pointer. SetUp resets that state
 * for each test, openWindow loads the settings and then builds the window, and the accessors look
 * widgets up by object name on each call. Actions are sent as Qt events or triggers. Both waits,
 * for a modal dialog and for the loop's quit, are bounded by timers.
 */
#include "tests/window/window_test_support.h"

#include <cstdlib>

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "app/startup.h"
#include "core/session.h"
#include "app/settings.h"
#include "core/text.h"
#include "platform/ui_application.h"
#include "platform/qt/ui_test_seam.h"

const std::string kSettingsSection = "[\220\335\222\350]\r\n";  // [設定]

namespace {

// Polls of answerModal's timer, 10 ms apart: long enough for any dialog to
// open, short enough that a dialog that never opens fails the test soon.
constexpr int kModalPolls = 500;
constexpr int kPollMilliseconds = 10;
// Gives a pending quit five seconds before runLoopUntilQuit ends the loop itself.
constexpr int kLoopMilliseconds = 5000;

}  // namespace

// These globals outlive a test, so each one is set again here. The program directory becomes the
// scratch folder, which is also where writeSettings puts its file.
void WindowTest::SetUp() {
  setenv("XDG_CONFIG_HOME", folder.pathOf("xdg").c_str(), 1);
  ASSERT_TRUE(copyText(programDirectory, folder.path().c_str()));
  setDefaultSettings(settings);
  scriptChosen = 0;
  setCurrentScript("");
  commandLineArgument = nullptr;
  setFileDialogAnswerer(nullptr, nullptr);
}

// A test may end with the window still open, so it is closed here. The answerer goes too, because
// its context usually points at a local of the finished test body.
void WindowTest::TearDown() {
  if (mainWindow != nullptr) closeMainWindow();
  setFileDialogAnswerer(nullptr, nullptr);
  programDirectory[0] = '\0';
}

void WindowTest::writeSettings(const std::string& keys) {
  folder.write("WLoom.ini", kSettingsSection + keys);
}

// The settings must be loaded before the window opens, so that it starts from the file's values.
void WindowTest::openWindow(const char* argument) {
  commandLineArgument = argument;
  loadSettings();
  ASSERT_TRUE(openMainWindow());
}

int WindowTest::exitThroughMenu() {
  QAction* exitItem = menuItem(2);
  if (exitItem == nullptr) return -1;
  exitItem->trigger();
  return runLoopUntilQuit();
}

// The watchdog is a local, so returning destroys it and it can't end a later loop.
int WindowTest::runLoopUntilQuit() {
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
  watchdog.start(kLoopMilliseconds);
  return runMessageLoop();
}

QWidget* WindowTest::window() const { return widgetOf(mainWindow->window); }

// A control's object name is its id in decimal. An unknown id gives null, which textOf turns into
// "", while enabled needs the control to exist.
QWidget* WindowTest::control(int id) const {
  return window()->findChild<QWidget*>(QString::number(id));
}

QAction* WindowTest::menuItem(int id) const {
  return window()->findChild<QAction*>(QStringLiteral("menu-%1").arg(id));
}

std::string WindowTest::title() const { return window()->windowTitle().toStdString(); }

std::string WindowTest::textOf(int id) const { return widgetText(control(id)); }

bool WindowTest::enabled(int id) const { return control(id)->isEnabled(); }

void WindowTest::click(int id) { QTest::mouseClick(control(id), Qt::LeftButton); }

void WindowTest::drop(const std::vector<std::string>& paths, QWidget* target) {
  if (target == nullptr) target = window();
  // The events only point at the mime data, so it must outlive both sends; sendEvent returns after
  // delivery, which makes the delete at the end the right place.
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const std::string& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
  data->setUrls(urls);
  QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
  delete data;
}

std::string WindowTest::settingsFile() const {
  return ScratchFolder::contentsOf(folder.pathOf("WLoom.ini"));
}

bool answerModal(const std::function<void()>& open, const std::function<void(QWidget*)>& answer) {
  bool seen = false;
  int polls = 0;
  QTimer timer;
  timer.setInterval(kPollMilliseconds);
  // open usually blocks in the dialog's own loop, and this timer fires inside that loop.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != nullptr && dialog->isVisible()) {
      if (!seen) {
        seen = true;
        // seen is set first, so a second dialog from the same open is closed without another
        // answer. The answer may destroy the dialog, hence the pointer is compared with the active
        // modal widget before it is used again.
        answer(dialog);
      }
      // Whatever the answer did, the dialog goes.
      if (QApplication::activeModalWidget() == dialog && dialog->isVisible()) dialog->close();
      return;
    }
    // Only ticks without a visible dialog count, so a slow answer uses up no polls.
    if (++polls > kModalPolls) timer.stop();
  });
  timer.start();
  open();
  timer.stop();
  return seen;
}

std::string widgetText(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText().toStdString();
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text().toStdString();
  return "";
}

Corner cornerOf(QWidget* window) {
  // The frame geometry includes the title bar and borders.
  QRect outer = window->frameGeometry();
  return Corner{outer.x(), outer.y()};
}

void PrintTo(const Corner& corner, std::ostream* out) {
  *out << "(" << corner.x << ", " << corner.y << ")";
}

std::string keyOf(const std::string& file, const std::string& key) {
  std::string start = key + "=";
  // The leading newline keeps a key from matching the tail of a longer one. For "TYPE" in
  // "[x]\r\nTYPE=1\r\n" the match is at 4, the value starts at 4 + 1 + 5 = 10 and ends before the
  // "\r" at 11, giving "1".
  size_t at = file.find("\n" + start);
  if (at == std::string::npos) return "";
  at += 1 + start.size();
  size_t end = file.find_first_of("\r\n", at);
  return file.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void chooseFile(QWidget* fileDialog, const std::string& path) {
  auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  // Typing replaces whatever the lists had selected (the initial file).
  for (auto* view : fileDialog->findChildren<QAbstractItemView*>()) {
    // This comes before setText because a selection change can rewrite the name field.
    if (view->selectionModel() != nullptr) view->selectionModel()->clearSelection();
  }
  name->setText(QString::fromStdString(path));
  // QFileDialog makes accept protected, so the call goes through QDialog, where it is public and
  // virtual.
  static_cast<QDialog*>(fileDialog)->accept();  // as the Open button does
}

bool answerBrowse(void* context, const ShownFileDialog& shown, std::string& chosenPath) {
  auto* answer = static_cast<BrowseAnswer*>(context);
  answer->shown = shown;
  ++answer->calls;
  chosenPath = answer->chosen;
  return !chosenPath.empty();
}
