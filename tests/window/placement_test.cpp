// Where the windows go: the main window from the saved position (centred
// when there is none, moved onto the screen otherwise), and the completion
// notice and the About box beside the main window. The screen is the
// offscreen platform's, 800 x 800 pixels; windows there have a frame of
// 2 pixels, which the outer rectangle includes: the main window's outer
// rectangle is 262 x 150.
#include <QApplication>
#include <QWidget>

#include "app/about_dialog.h"
#include "app/done_notice.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/window_placement.h"
#include "platform/ui_application.h"
#include "platform/qt/ui_test_seam.h"
#include "tests/window/window_test_support.h"

namespace {

struct ClampCase {
  const char* what;
  int32_t x, y, width, height;
  Placement expected;
};

TEST(ClampedToScreen, MovesOntoTheScreenLeftAndTopFirst) {
  const ScreenSize screen{800, 600};
  const ClampCase cases[] = {
      {"inside", 10, 20, 100, 50, {10, 20}},
      {"left of and above", -50, -1, 100, 50, {0, 0}},
      {"right of and below", 750, 580, 100, 50, {700, 550}},
      {"touching the far edges", 700, 550, 100, 50, {700, 550}},
      {"wider and taller than the screen", 10, 10, 900, 700, {-100, -100}},
      {"larger, from left of the screen", -30, -30, 900, 700, {-100, -100}},
      {"at the largest integers", INT32_MAX, INT32_MAX, 100, 50, {700, 550}},
      {"at the smallest integers", INT32_MIN, INT32_MIN, 100, 50, {0, 0}},
  };
  for (const ClampCase& c : cases) {
    Placement at = clampedToScreen(c.x, c.y, c.width, c.height, screen);
    EXPECT_EQ(at.x, c.expected.x) << c.what;
    EXPECT_EQ(at.y, c.expected.y) << c.what;
  }
}

TEST(CentredOnScreen, DropsTheFractionTowardZero) {
  Placement at = centredOnScreen(101, 51, ScreenSize{800, 600});
  EXPECT_EQ(at.x, 349);
  EXPECT_EQ(at.y, 274);
  at = centredOnScreen(901, 701, ScreenSize{800, 600});
  EXPECT_EQ(at.x, -50);  // -50.5 toward zero
  EXPECT_EQ(at.y, -50);
}

class Placing : public WindowTest {};

TEST_F(Placing, MainWindowCentredWhenEitherPositionIsMissing) {
  for (const char* keys : {"WIN_X=-2048\r\nWIN_Y=300\r\n", "WIN_X=300\r\nWIN_Y=-2048\r\n",
                           "WIN_X=300\r\n", ""}) {
    writeSettings(keys);
    openWindow();
    ASSERT_EQ(window()->frameGeometry().size(), QSize(262, 150));
    EXPECT_EQ(cornerOf(window()), (Corner{269, 325})) << keys;
    closeMainWindow();
  }
}

TEST_F(Placing, MainWindowMovedOntoTheScreen) {
  struct Case {
    const char* keys;
    Corner expected;  // 538 and 650: the far edges, 800 less 262 or 150
  };
  const Case cases[] = {
      {"WIN_X=-50\r\nWIN_Y=10\r\n", {0, 10}},
      {"WIN_X=120\r\nWIN_Y=-7\r\n", {120, 0}},
      {"WIN_X=5000\r\nWIN_Y=10\r\n", {538, 10}},
      {"WIN_X=10\r\nWIN_Y=5000\r\n", {10, 650}},
      // As far out as a settings file can say (held at the largest integer).
      {"WIN_X=2147483647\r\nWIN_Y=99999999999999999999\r\n", {538, 650}},
  };
  for (const Case& c : cases) {
    writeSettings(c.keys);
    openWindow();
    EXPECT_EQ(cornerOf(window()), c.expected) << c.keys;
    closeMainWindow();
  }
}

// Opens the notice or the About box over the main window placed at owner
// and returns where the dialog's outer rectangle was shown.
template <typename Dialog>
QRect shownBeside(Dialog& dialog, Corner owner) {
  moveWindow(mainWindow->window, owner.x, owner.y);
  QRect shown;
  EXPECT_TRUE(answerModal([&] { dialog.show(mainWindow->window); },
                          [&](QWidget* box) { shown = box->frameGeometry(); }));
  return shown;
}

TEST_F(Placing, NoticeAndAboutBesideTheMainWindow) {
  openWindow();
  EXPECT_EQ(shownBeside(doneNotice, {100, 50}).topLeft(), QPoint(164, 74));
  EXPECT_EQ(shownBeside(aboutDialog, {100, 50}).topLeft(), QPoint(164, 54));
  // -100 + 64 is left of the screen.
  EXPECT_EQ(shownBeside(doneNotice, {-100, 50}).left(), 0);
  EXPECT_EQ(shownBeside(aboutDialog, {-100, 50}).left(), 0);
  // Near the bottom-right corner, the far edges meet the screen's.
  for (QRect shown : {shownBeside(doneNotice, {700, 760}), shownBeside(aboutDialog, {700, 760})}) {
    EXPECT_EQ(shown.left() + shown.width(), 800);
    EXPECT_EQ(shown.top() + shown.height(), 800);
  }
}

}  // namespace
