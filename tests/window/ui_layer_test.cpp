// The user-interface layer under the windows: fonts and dialog units, the
// message box painted as soon as its text is set, the dialog keys of a
// modal dialog, the About box moved by its background, icons, the real
// open-file dialog, and the paths that arrive from the system.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "app/about_dialog.h"
#include "app/done_notice.h"
#include "app/main_window.h"
#include "app/resources.h"
#include "platform/ui_controls.h"
#include "platform/ui_menus.h"
#include "platform/ui_paths.h"
#include "platform/ui_resources.h"
#include "platform/qt/ui_test_seam.h"
#include "platform/ui_window.h"
#include "tests/window/window_test_support.h"

namespace {

// IPAGothic and IPAPGothic at 9 points on a screen of 96 dots per inch: the
// Latin letters average 6 and 7 pixels, and lines are 13 pixels high.
TEST_F(WindowTest, DialogFontsResolveToTheGothicFaces) {
  openWindow();
  EXPECT_EQ(QFontInfo(window()->font()).family().toStdString(), "IPAGothic");
  QString notice;
  EXPECT_TRUE(answerModal([&] { doneNotice.show(mainWindow->window); },
                          [&](QWidget* box) { notice = QFontInfo(box->font()).family(); }));
  EXPECT_EQ(notice.toStdString(), "IPAPGothic");
}

// Dialog units of IPAGothic: 6 / 4 pixels across and 13 / 8 down, each
// corner rounded to the nearest pixel; the client area starts under the
// menu bar.
TEST_F(WindowTest, ControlsArePlacedInDialogUnits) {
  openWindow();
  int top = control(kIdMessageBox)->y() - 41;  // 25 units down: (25 * 13 + 4) / 8 = 41
  EXPECT_GT(top, 10);                            // the menu bar's height
  EXPECT_EQ(control(kIdMessageBox)->geometry(), QRect(15, top + 41, 188 - 15, 114 - 41));
  EXPECT_EQ(control(kIdConvert)->geometry(), QRect(203, top + 89, 248 - 203, 114 - 89));
  EXPECT_EQ(control(kIdScriptLabel)->geometry(), QRect(15, top + 16, 188 - 15, 33 - 16));
  EXPECT_EQ(window()->size(), QSize(258, top + 128));
}

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A conversion runs without the message loop, so the message box must be
// painted while its text is set.
TEST_F(WindowTest, MessageBoxPaintsAsSoonAsItsTextIsSet) {
  openWindow();
  auto* box = qobject_cast<QPlainTextEdit*>(control(kIdMessageBox));
  ASSERT_NE(box, nullptr);
  QApplication::processEvents();
  PaintCounter counter;
  box->viewport()->installEventFilter(&counter);
  setControlText(mainWindow->window, kIdMessageBox, "\272\335\312\336\260\304\222\206...");  // ｺﾝﾊﾞｰﾄ中...
  EXPECT_EQ(counter.paints, 1);
  EXPECT_EQ(box->toPlainText().toStdString(), "ｺﾝﾊﾞｰﾄ中...");
  box->viewport()->removeEventFilter(&counter);
}

// A dialog of its own for the dialog keys: an OK button (the default), a
// second button and a text.
const ControlTemplate kKeyControls[] = {
    {kCommandOk, ControlKind::DefaultPushButton, "OK", 10, 30, 40, 14, 0, 0},
    {10, ControlKind::PushButton, "Other", 60, 30, 40, 14, 0, 0},
    {kNoControlId, ControlKind::StaticText, "Keys", 10, 10, 90, 8, 0, 0},
};
const DialogTemplate kKeyDialog = {
    900, "Keys", 110, 50, "MS Gothic", 9, kWindowCaption | kWindowModalFrame, 0, kKeyControls, 3,
};
const DialogTemplate* const kKeyDialogs[] = {&kKeyDialog};
const ResourceTable kKeyResources = {kKeyDialogs, 1, nullptr, 0, nullptr, 0, nullptr, 0};

int32_t firstCommand = 0;

void endOnFirstCommand(WindowHandle window, const UiMessage& message) {
  if (message.kind != UiMessageKind::Command) return;
  firstCommand = message.command;
  endDialog(window, 100 + message.command);
}

TEST(ModalDialogKeys, EnterEscAndClose) {
  struct Case {
    const char* what;
    std::function<void(QWidget*)> press;
    int32_t command;
  };
  auto button = [](QWidget* dialog, int id) {
    return dialog->findChild<QWidget*>(QString::number(id));
  };
  const Case cases[] = {
      {"Enter on the default button", [&](QWidget* d) {
         button(d, kCommandOk)->setFocus();
         QTest::keyClick(button(d, kCommandOk), Qt::Key_Return);
       }, kCommandOk},
      {"Enter on the other button", [&](QWidget* d) {
         button(d, 10)->setFocus();
         QTest::keyClick(button(d, 10), Qt::Key_Return);
       }, 10},
      {"Enter on the dialog", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Return); }, kCommandOk},
      {"Enter of the keypad",
       [](QWidget* d) { QTest::keyClick(d, Qt::Key_Enter, Qt::KeypadModifier); }, kCommandOk},
      {"Esc", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, kCommandCancel},
      {"closing", [](QWidget* d) { d->close(); }, kCommandCancel},
      {"a click", [&](QWidget* d) { QTest::mouseClick(button(d, 10), Qt::LeftButton); }, 10},
  };
  for (const Case& c : cases) {
    firstCommand = 0;
    int32_t code = -1;
    EXPECT_TRUE(answerModal(
        [&] { code = runModalDialog(kKeyResources, 900, nullptr, endOnFirstCommand); }, c.press))
        << c.what;
    EXPECT_EQ(firstCommand, c.command) << c.what;
    EXPECT_EQ(code, 100 + c.command) << c.what;
  }
}

TEST(ModalDialogKeys, MissingTemplate) {
  EXPECT_EQ(runModalDialog(kKeyResources, 901, nullptr, endOnFirstCommand), -1);
  EXPECT_EQ(createDialog(kKeyResources, 901, nullptr, endOnFirstCommand), nullptr);
}

// A window with a menu of one checkable item, for the check marks.
const MenuItemTemplate kMarkItems[] = {
    {MenuEntry::Popup, 0, "Marks"},
    {MenuEntry::Item, 20, "Marked"},
};
const MenuTemplate kMarkMenu = {950, kMarkItems, 2};
const MenuTemplate* const kMarkMenus[] = {&kMarkMenu};
const DialogTemplate kMarkDialog = {
    951, "Marks", 110, 50, "MS Gothic", 9, kWindowCaption, 950, nullptr, 0,
};
const DialogTemplate* const kMarkDialogs[] = {&kMarkDialog};
const ResourceTable kMarkResources = {kMarkDialogs, 1, kMarkMenus, 1, nullptr, 0, nullptr, 0};

void recordCommand(WindowHandle, const UiMessage& message) {
  if (message.kind == UiMessageKind::Command) firstCommand = message.command;
}

// Choosing an item sends its command and leaves its mark as the program
// set it; only checkMenuItem changes a mark.
TEST(MenuItems, ChoosingAnItemKeepsItsMark) {
  WindowHandle window = createDialog(kMarkResources, 951, nullptr, recordCommand);
  ASSERT_NE(window, nullptr);
  auto* item = widgetOf(window)->findChild<QAction*>(QStringLiteral("menu-20"));
  ASSERT_NE(item, nullptr);
  for (bool mark : {true, false}) {
    checkMenuItem(window, 20, mark);
    firstCommand = 0;
    item->trigger();
    EXPECT_EQ(firstCommand, 20);
    EXPECT_EQ(item->isChecked(), mark);
  }
  enableMenuItem(window, 20, false);
  EXPECT_FALSE(item->isEnabled());
  destroyWindow(window);
}

TEST(Resources, StringsAreCutToTheBuffer) {
  char text[128];
  EXPECT_EQ(loadString(programResources, kStringVersionItem, text, sizeof text), 15);
  EXPECT_STREQ(text, "\312\336\260\274\336\256\335\217\356\225\361(&V)");  // ﾊﾞｰｼﾞｮﾝ情報(&V)
  char small[5];
  EXPECT_EQ(loadString(programResources, kStringVersionItem, small, sizeof small), 4);
  EXPECT_STREQ(small, "\312\336\260\274");
  EXPECT_EQ(loadString(programResources, 4242, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
}

// Sends the mouse to a widget of a window with explicit screen positions.
void mouse(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
  QPointF global = widget->mapToGlobal(local);
  QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// The About box has no title bar: pressing the left button on its
// background, its texts or its icon drags it; its OK button does not.
TEST_F(WindowTest, AboutBoxMovesWhenDraggedOutsideItsButton) {
  openWindow();
  EXPECT_TRUE(answerModal([&] { aboutDialog.show(mainWindow->window); }, [&](QWidget* about) {
    QLabel* text = nullptr;
    for (QLabel* label : about->findChildren<QLabel*>()) {
      if (label->text() == QStringLiteral("Wordloom  Ver 1.10")) text = label;
    }
    ASSERT_NE(text, nullptr);
    QPoint start = about->pos();
    QPoint grip(5, 5);
    mouse(text, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    QPoint screenGrip = text->mapToGlobal(grip);
    QMouseEvent drag(QEvent::MouseMove, QPointF(0, 0), QPointF(screenGrip + QPoint(30, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(about, &drag);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0),
                        QPointF(screenGrip + QPoint(30, 20)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(about, &release);
    EXPECT_EQ(about->pos(), start + QPoint(30, 20));

    // After the release the box stays where it was left.
    QMouseEvent wander(QEvent::MouseMove, QPointF(0, 0), QPointF(screenGrip + QPoint(90, 90)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(about, &wander);
    EXPECT_EQ(about->pos(), start + QPoint(30, 20));

    QWidget* ok = about->findChild<QWidget*>(QStringLiteral("1"));
    mouse(ok, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
    QMouseEvent nudge(QEvent::MouseMove, QPointF(3, 3), QPointF(ok->mapToGlobal(QPoint(60, 60))),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(about, &nudge);
    EXPECT_EQ(about->pos(), start + QPoint(30, 20));
    mouse(ok, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::NoButton);
  }));
}

// Every static text of every window fits its control on one line: the
// toolkit would cut a longer one off, or wrap it below the control's edge.
TEST_F(WindowTest, StaticTextsFitTheirControls) {
  openWindow();
  std::vector<std::string> cut;
  auto check = [&](QWidget* shown) {
    for (QLabel* label : shown->findChildren<QLabel*>()) {
      int width = label->fontMetrics().horizontalAdvance(label->text());
      if (width > label->contentsRect().width()) cut.push_back(label->text().toStdString());
    }
  };
  check(window());
  EXPECT_TRUE(answerModal([&] { doneNotice.show(mainWindow->window); }, check));
  EXPECT_TRUE(answerModal([&] { aboutDialog.show(mainWindow->window); }, check));
  EXPECT_TRUE(answerModal([&] { menuItem(kIdSettings)->trigger(); }, check));
  EXPECT_EQ(cut, std::vector<std::string>{});
}

QImage pictureOf(const QLabel* label) { return label->pixmap().toImage(); }

// The notice shows the platform's information icon; the About box and the
// window show the program's own.
TEST_F(WindowTest, IconsOfTheWindows) {
  openWindow();
  EXPECT_FALSE(window()->windowIcon().isNull());
  QImage programIcon = window()->windowIcon().pixmap(32, 32).toImage();
  QImage information = QApplication::style()
                           ->standardIcon(QStyle::SP_MessageBoxInformation)
                           .pixmap(32, 32)
                           .toImage();
  ASSERT_NE(programIcon, information);
  EXPECT_TRUE(answerModal([&] { doneNotice.show(mainWindow->window); }, [&](QWidget* notice) {
    auto* icon = notice->findChild<QLabel*>(QStringLiteral("1007"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(pictureOf(icon), information);
  }));
  EXPECT_TRUE(answerModal([&] { aboutDialog.show(mainWindow->window); }, [&](QWidget* about) {
    bool shown = false;
    for (QLabel* label : about->findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) shown = pictureOf(label) == programIcon;
    }
    EXPECT_TRUE(shown);
  }));
}

// The colour drawn in the middle of a control.
QColor drawnMiddle(QWidget* control) {
  QImage picture = control->grab().toImage();
  return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// A control looks like what it is: the main window's default button is
// drawn as the default, a read-only edit on the window's background and an
// edit the user types in on the edit background. A text that the program
// sets in a one-line edit shows its start, however long it is.
TEST_F(WindowTest, ControlsLookLikeWhatTheyAre) {
  const std::string editor = "/opt/" + std::string(200, 'e') + ".exe";
  writeSettings("CFLAG=1\r\nENAME=" + editor + "\r\nEXTB=" + std::string(30, 'b') + "\r\n");
  openWindow();
  auto* browse = qobject_cast<QPushButton*>(control(kIdBrowse));
  ASSERT_NE(browse, nullptr);
  EXPECT_TRUE(browse->isDefault());
  EXPECT_FALSE(qobject_cast<QPushButton*>(control(kIdConvert))->isDefault());
  const QColor background = window()->palette().color(QPalette::Window);
  EXPECT_EQ(drawnMiddle(control(kIdMessageBox)), background);
  EXPECT_TRUE(answerModal([&] { menuItem(kIdSettings)->trigger(); }, [&](QWidget* dialog) {
    auto edit = [dialog](int id) { return dialog->findChild<QLineEdit*>(QString::number(id)); };
    ASSERT_NE(edit(kIdEditorName), nullptr);
    EXPECT_TRUE(edit(kIdEditorName)->isReadOnly());
    EXPECT_EQ(edit(kIdEditorName)->palette().color(QPalette::Base), background);
    EXPECT_NE(drawnMiddle(edit(kIdFileOption)), background);  // empty, and typed in
    for (int id : {kIdEditorName, kIdExtensionBig}) {
      EXPECT_GE(edit(id)->text().size(), 30) << id;
      EXPECT_EQ(edit(id)->cursorPosition(), 0) << id;
    }
  }));
}

// Without an answerer the toolkit's own dialog opens, and a test can drive
// it like a user.
TEST_F(WindowTest, RealOpenFileDialogChoosesTheScript) {
  std::string script = folder.write("chosen.txt", "1\r\n");
  openWindow();
  EXPECT_TRUE(answerModal([&] { click(kIdBrowse); }, [&](QWidget* shown) {
    auto* dialog = qobject_cast<QFileDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "ｽｸﾘﾌﾟﾄ ﾌｧｲﾙ指定");
    chooseFile(dialog, script);
  }));
  EXPECT_EQ(textOf(kIdScriptLabel), "chosen.txt");
  EXPECT_TRUE(answerModal([&] { click(kIdBrowse); },
                          [&](QWidget* shown) { qobject_cast<QFileDialog*>(shown)->reject(); }));
  EXPECT_EQ(textOf(kIdScriptLabel), "chosen.txt");
}

TEST(IncomingPaths, TakenOrShown) {
  struct Case {
    const char* utf8;
    size_t size;
    const char* taken;  // null: refused
    const char* shown;
  };
  const Case cases[] = {
      {"/tmp/a.txt", 64, "/tmp/a.txt", "/tmp/a.txt"},
      {"/tmp/スクリプト.txt", 64, "/tmp/\203X\203N\203\212\203v\203g.txt",
       "/tmp/\203X\203N\203\212\203v\203g.txt"},
      {"/tmp/café.txt", 64, nullptr, "/tmp/caf?.txt"},
      {"/tmp/😀/\xff\xfe.txt", 64, nullptr, "/tmp/?/??.txt"},
      {"/tmp/a\\b.txt", 64, nullptr, "/tmp/a\\b.txt"},  // "\" separates folders inside
      // Taken as an absolute path; shown as it came.
      {"/tmp//x/./../a.txt", 64, "/tmp/a.txt", "/tmp//x/./../a.txt"},
      // Fits exactly, then one byte too many.
      {"/abc", 5, "/abc", "/abc"},
      {"/abcd", 5, nullptr, "/abc"},
      // A double-byte character is never cut in half.
      {"/abス", 6, "/ab\203X", "/ab\203X"},
      {"/abcス", 6, nullptr, "/abc"},
      {"/abスx", 6, nullptr, "/ab\203X"},
      {"/aス", 4, nullptr, "/a"},
  };
  for (const Case& c : cases) {
    char taken[64];
    bool ok = takeSystemPath(c.utf8, taken, c.size);
    EXPECT_EQ(ok, c.taken != nullptr) << c.utf8;
    if (ok && c.taken != nullptr) {
      EXPECT_STREQ(taken, c.taken) << c.utf8;
    }
    char shown[64];
    shownPath(c.utf8, shown, c.size);
    EXPECT_STREQ(shown, c.shown) << c.utf8;
  }
}

}  // namespace
