#include "skin/skin_images.h"

#include <QPixmapCache>

// The resources live in this static library; registering them by hand keeps
// the linker from dropping them. Outside any namespace, as the registration
// macro requires.
static void RegisterSkinResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(skin);
    return true;
  }();
  (void)registered;
}

namespace rezirezu::app {

QPixmap SkinPixmap(const QString& name) {
  RegisterSkinResources();
  const QString key = QStringLiteral("rezirezu-skin/") + name;
  QPixmap pixmap;
  if (!QPixmapCache::find(key, &pixmap)) {
    pixmap.load(QStringLiteral(":/skin/") + name + QStringLiteral(".png"));
    if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  }
  return pixmap;
}

}  // namespace rezirezu::app
