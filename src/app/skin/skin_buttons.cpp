/*
 * Draws skinned button strips: it writes a caption into every state image of a strip, and
 * stretches the generic button skin into a strip of any size from pieces that skin_geometry
 * computes.
 */
#include "skin/skin_buttons.h"

namespace rezirezu::app {

QPixmap DrawStripCaption(const QPixmap& strip, const QString& caption, const QFont& font,
                         int text_top) {
  // The painter draws on this copy, leaving the caller's strip as it was.
  QPixmap drawn = strip;
  QPainter painter(&drawn);
  painter.setFont(font);
  for (int image = 0; image < kStateImageCount; ++image) {
    painter.setPen(image == kImageDisabled ? kDisabledCaptionInk : kCaptionInk);
    painter.drawText(CaptionRect(strip.size(), image, text_top),
                     Qt::AlignCenter | Qt::TextSingleLine, caption);
  }
  return drawn;
}

QPixmap StretchButtonSkin(const QPixmap& skin, int width, int height) {
  QPixmap strip(kStateImageCount * width, height);
  // Transparent first, so any area no piece covers stays see-through.
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  for (const SkinPiece& piece : StretchSkinPieces(width, height, skin.height())) {
    painter.drawPixmap(piece.target, skin, piece.source);
  }
  return strip;
}

QFont SkinFont(const QString& family, int pixels) {
  QFont font(family);
  // A size in pixels, not points, so the caption fits the strip images on any screen.
  font.setPixelSize(pixels);
  return font;
}

}  // namespace rezirezu::app
