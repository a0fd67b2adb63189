// Placement on a screen smaller than the windows: 200 x 120 pixels, less
// than the main window in both directions and than the completion notice
// across. Moved onto the screen left and top first, then right and bottom,
// a window ends with its right and bottom edges on the screen's and its
// top-left corner off it; the settings dialog is not moved onto it at all.
// Windows on this screen have no frame: the offscreen platform nudges a
// framed window back onto the screen whenever it next sets its geometry,
// which no real desktop does.
#include <QWidget>

#include "app/done_notice.h"
#include "app/main_window.h"
#include "app/resources.h"
#include "platform/ui_application.h"
#include "tests/window/window_test_support.h"

namespace {

class SmallScreen : public WindowTest {};

TEST_F(SmallScreen, TheScreenIsSmallerThanTheWindows) {
  ScreenSize screen = screenSize();
  EXPECT_EQ(screen.width, 200);
  EXPECT_EQ(screen.height, 120);
}

TEST_F(SmallScreen, MainWindowLargerThanTheScreen) {
  writeSettings("WIN_X=10\r\nWIN_Y=10\r\n");
  openWindow();
  ASSERT_EQ(window()->frameGeometry().size(), QSize(258, 146));  // no frame on this screen
  EXPECT_EQ(cornerOf(window()), (Corner{-58, -26}));  // the far edges on the screen's
}

TEST_F(SmallScreen, MainWindowCentredOffTheScreen) {
  openWindow();
  ASSERT_EQ(window()->frameGeometry().size(), QSize(258, 146));
  // -58 / 2 and -26 / 2: both divisions drop the fraction toward zero.
  EXPECT_EQ(cornerOf(window()), (Corner{-29, -13}));
}

TEST_F(SmallScreen, NoticeWiderThanTheScreen) {
  writeSettings("WIN_X=0\r\nWIN_Y=0\r\n");
  openWindow();
  Corner owner = cornerOf(window());
  ASSERT_LT(owner.y + 24, 0);
  QRect notice;
  EXPECT_TRUE(answerModal([&] { doneNotice.show(mainWindow->window); },
                          [&](QWidget* box) { notice = box->frameGeometry();}));
  ASSERT_EQ(notice.width(), 208);
  ASSERT_LE(notice.height(), 120);
  EXPECT_EQ(notice.left(), -8);  // its right edge on the screen's
  EXPECT_EQ(notice.top(), 0);  // above the screen, moved down onto it
}

// The settings dialog is never moved onto the screen: larger than it, the
// dialog starts left of and above it.
TEST_F(SmallScreen, SettingsDialogStaysOffTheScreen) {
  openWindow();
  QRect outer;
  EXPECT_TRUE(answerModal([&] { menuItem(kIdSettings)->trigger(); },
                          [&](QWidget* dialog) { outer = dialog->frameGeometry(); }));
  ASSERT_EQ(outer.size(), QSize(305, 333));
  EXPECT_EQ(outer.left(), -52);   // 100 - 152
  EXPECT_EQ(outer.top(), -189);   // 60 - 83 * 3
}

}  // namespace
