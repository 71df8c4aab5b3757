// Saves a picture of the whole X screen: app_screen_grab OUT.png. Exits
// non-zero when the screen shows nothing but one colour (no window drawn).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_screen_grab OUT.png\n");
    return 2;
  }
  const QImage image = app.primaryScreen()->grabWindow(0).toImage();
  if (!image.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
  }
  if (colours.size() < 3) {
    std::fprintf(stderr, "the screen is blank\n");
    return 1;
  }
  return 0;
}
