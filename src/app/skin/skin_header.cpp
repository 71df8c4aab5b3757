/*
 * A horizontal QHeaderView whose sections are painted from three one-pixel skin pictures, with
 * each title drawn centred and elided by hand. The constructor picks the font from the interface
 * language and makes sections movable but not clickable or highlighted. The edge columns are
 * chosen by visual position, through skin_geometry's header functions, rather than by logical
 * index.
 */
#include "skin/skin_header.h"

#include <QPainter>

#include "skin/skin_geometry.h"
#include "skin/skin_images.h"
#include "startup/interface_language.h"

namespace rezirezu::app {

QString LanguageFontFamily(int language_id) {
  // The literal is non-ASCII, so it is converted from UTF-8 bytes.
  if (language_id == kLanguageSimplifiedChinese) return QString::fromUtf8("宋体");
  if (language_id == kLanguageTraditionalChinese) return QStringLiteral("PMingLiU-ExtB");
  return QStringLiteral("Arial");
}

SkinHeader::SkinHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent),
      face_(SkinPixmap("header_face")),
      separator_(SkinPixmap("header_separator")),
      end_(SkinPixmap("header_end")) {
  // The language is read once, when the header is built.
  QFont font(LanguageFontFamily(g_UiLanguage));
  font.setPixelSize(kHeaderFontPixels);
  setFont(font);
  setSectionsMovable(true);
  setHighlightSections(false);
  setSectionsClickable(false);
}

QSize SkinHeader::sizeHint() const {
  const QSize base = QHeaderView::sizeHint();
  // Only the height is scaled; the base width is kept.
  return {base.width(), SkinHeaderHeight(base.height())};
}

void SkinHeader::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
  }
  QHeaderView::paintEvent(event);
}

void SkinHeader::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
  // Invalid section rectangles are skipped.
  if (!rect.isValid()) return;
  const int order = visualIndex(logical_index);
  const int count = this->count();
  auto column = [&](HeaderColumn which) -> const QPixmap& {
    switch (which) {
      case HeaderColumn::kSeparator: return separator_;
      case HeaderColumn::kEnd: return end_;
      case HeaderColumn::kFace: break;
    }
    return face_;
  };
  // Without a face picture, the edges and face are left unpainted, but the title is still drawn.
  if (!face_.isNull()) {
    const int height = rect.height();
    painter->drawPixmap(QRect(rect.left(), rect.top(), 1, height), column(HeaderLeftColumn(order)));
    // The face fills the interior between the two one-pixel edge columns, clamped to 0 for very
    // narrow sections.
    painter->drawPixmap(QRect(rect.left() + 1, rect.top(), std::max(0, rect.width() - 2), height),
                        face_);
    // QRect::right() is the last pixel column (left + width - 1), so the end column stays inside
    // the section.
    painter->drawPixmap(QRect(rect.right(), rect.top(), 1, height),
                        column(HeaderRightColumn(order, count)));
  }
  const QString title =
      model() != nullptr ? model()->headerData(logical_index, orientation()).toString() : QString();
  // A 2-pixel inset on every side; the title is elided at the right to fit this width.
  const QRect text_rect = rect.adjusted(2, 2, -2, -2);
  painter->setFont(font());
  painter->setPen(kHeaderTitleColour);
  painter->drawText(text_rect, Qt::AlignCenter | Qt::TextSingleLine,
                    painter->fontMetrics().elidedText(title, Qt::ElideRight, text_rect.width()));
}

}  // namespace rezirezu::app
