// The toolkit's application object, and what hangs off it.
//
// The toolkit ends the process (abort) when it can't connect to the display
// it was told to use. startUi catches that one case: the reason is printed
// on standard error and the process ends with status 1, as a program does
// that can't start, instead of dumping core.
#include "platform/ui_application.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QCursor>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include "platform/qt/ui_fonts.h"
#include "platform/ui_wait_cursor.h"

namespace {

QApplication* application = nullptr;
QTranslator* toolkitTexts = nullptr;
QtMessageHandler previousHandler = nullptr;
const char* programName = "";
int waitCursorDepth = 0;

void endOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler != nullptr) previousHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s: cannot open a window: %s\n", programName,
               message.toLocal8Bit().constData());
  std::_Exit(1);
}

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

bool startUi(int& argc, char** argv, char* reason, size_t reasonSize) {
  // A file-size limit must fail the write of an image, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!named("QT_QPA_PLATFORM") && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
    std::snprintf(reason, reasonSize, "no display to open a window on (DISPLAY is not set)");
    return false;
  }
  if (argc > 0) {
    const char* slash = std::strrchr(argv[0], '/');
    programName = slash != nullptr ? slash + 1 : argv[0];
  }
  previousHandler = qInstallMessageHandler(endOnFatal);
  application = new QApplication(argc, argv);
  qInstallMessageHandler(previousHandler);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(interfaceFont());
  // The program speaks Japanese, so the toolkit's own dialogs (the
  // open-file dialog) do too, where the toolkit's translations are installed.
  toolkitTexts = new QTranslator;
  if (toolkitTexts->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(toolkitTexts);
  }
  return true;
}

void stopUi() {
  delete application;
  application = nullptr;
  delete toolkitTexts;
  toolkitTexts = nullptr;
}

int32_t runMessageLoop() { return QApplication::exec(); }

void postQuit(int32_t code) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
      Qt::QueuedConnection);
}

ScreenSize screenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return ScreenSize{0, 0};
  QRect area = screen->geometry();
  return ScreenSize{area.width(), area.height()};
}

void beginWaitCursor() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  ++waitCursorDepth;
}

void endWaitCursor() {
  if (waitCursorDepth == 0) return;
  QGuiApplication::restoreOverrideCursor();
  --waitCursorDepth;
}

WaitCursorLift::WaitCursorLift() : lifted_(waitCursorDepth) {
  while (waitCursorDepth > 0) endWaitCursor();
}

WaitCursorLift::~WaitCursorLift() {
  for (int i = 0; i < lifted_; ++i) beginWaitCursor();
}
