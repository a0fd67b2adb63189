// Where the settings dialog goes: centred across, its middle a quarter of
// its height above the middle of the screen, never moved onto the screen.
// The real dialog is placed on a screen of 1024 x 768 pixels (the offscreen
// platform's, with a frame of 2 pixels around each window).
#include <QWidget>

#include "app/main_window.h"
#include "app/resources.h"
#include "app/settings_dialog.h"
#include "platform/ui_application.h"
#include "tests/window/window_test_support.h"

namespace {

TEST(SettingsDialogPlacement, HalvesAndThreeQuartersDropTheirFractions) {
  struct Case {
    int32_t width, height;
    ScreenSize screen;
    Placement expected;
  };
  const Case cases[] = {
      {300, 400, {1024, 768}, {362, 84}},   // 768 / 2 - 300
      {305, 403, {1024, 768}, {360, 84}},   // 512 - 152; the quarter of 403 is 100
      {305, 335, {1023, 767}, {359, 134}},  // 511 - 152; 383 - 83 * 3
      {900, 700, {800, 600}, {-50, -225}},  // larger than the screen: off it
      {1, 3, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    Placement at = settingsDialogPlacement(c.width, c.height, c.screen);
    EXPECT_EQ(at.x, c.expected.x) << c.width << " x " << c.height;
    EXPECT_EQ(at.y, c.expected.y) << c.width << " x " << c.height;
  }
}

class SettingsPlacement : public WindowTest {};

TEST_F(SettingsPlacement, OnAScreen768PixelsHigh) {
  ASSERT_EQ(screenSize().height, 768);
  ASSERT_EQ(screenSize().width, 1024);
  writeSettings("WIN_X=0\r\nWIN_Y=0\r\n");
  openWindow();
  QRect outer;
  EXPECT_TRUE(answerModal([&] { menuItem(kIdSettings)->trigger(); },
                          [&](QWidget* dialog) { outer = dialog->frameGeometry(); }));
  // The dialog's own place, wherever the main window is.
  ASSERT_EQ(outer.size(), QSize(309, 337));
  EXPECT_EQ(outer.left(), 358);  // 512 - 154
  EXPECT_EQ(outer.top(), 132);   // 384 - 84 * 3, above the centre (215)
}

}  // namespace
