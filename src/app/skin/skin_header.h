#pragma once
// The file list's header: painted from three one-pixel columns (face,
// separator, end), titles centred in blue-grey, 1.35 times as tall as the
// platform's header. Separators follow the display order, so a reordered
// header still has its end column at the right.
#include <QHeaderView>
#include <QPixmap>

namespace rezirezu::app {

class SkinHeader final : public QHeaderView {
  Q_OBJECT

 public:
  explicit SkinHeader(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;

 private:
  QPixmap face_;
  QPixmap separator_;
  QPixmap end_;
};

inline const QColor kHeaderTitleColour{10, 66, 122};
inline constexpr int kHeaderFontPixels = 14;

// The face of texts drawn in the interface language: the Chinese faces for
// the two Chinese interfaces, else "Arial" (fontconfig picks what is there).
QString LanguageFontFamily(int language_id);

}  // namespace rezirezu::app
