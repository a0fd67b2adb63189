// wl_grab_window WINDOW OUTPUT.png: writes the picture of an X window (its
// id in decimal or 0x hexadecimal, as xdotool gives it) to a PNG file. The
// documentation's screenshots of the real program are taken with it, under
// Xvfb (docs/screenshots.sh); it uses the toolkit's own grab, so nothing
// beyond the toolkit is needed.
#include <cstdio>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wl_grab_window WINDOW OUTPUT.png\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  bool valid = false;
  WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&valid, 0);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!valid || screen == nullptr) {
    std::fprintf(stderr, "wl_grab_window: no window %s on this display\n", argv[1]);
    return 1;
  }
  QPixmap picture = screen->grabWindow(window);
  if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "wl_grab_window: cannot grab window %s into %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
