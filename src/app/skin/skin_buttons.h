#pragma once
// Buttons drawn from four state images (normal, pressed, hover, disabled)
// lying side by side in one strip. The hover image also shows while the
// button is checked; a disabled button shows the disabled image whatever
// else holds. Without a loaded strip the button draws itself the platform's
// way. Over the button the pointer is a hand.
//
// HoverButton is a push button, HoverToolButton a tool button; both keep
// their base class's signals, so callers connect to clicked() as usual.
#include <QEnterEvent>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "skin/skin_geometry.h"

namespace rezirezu::app {

// The strip with `caption` drawn centred on one line into each image, from
// `text_top` down: grey ink on images 0-2, light grey on the disabled one.
QPixmap DrawStripCaption(const QPixmap& strip, const QString& caption, const QFont& font,
                         int text_top);
// Four images of width x height stretched from the generic button skin
// (four 7-pixel cells).
QPixmap StretchButtonSkin(const QPixmap& skin, int width, int height);
// The caption font of skinned buttons: `pixels` high, in `family`.
QFont SkinFont(const QString& family, int pixels);

inline const QColor kCaptionInk{88, 88, 88};
inline const QColor kDisabledCaptionInk{168, 168, 168};

template <class Base>
class HoverButtonT : public Base {
 public:
  explicit HoverButtonT(QWidget* parent = nullptr) : Base(parent) {
    Base::setCursor(Qt::PointingHandCursor);
  }

  // Takes the four images; the button becomes one image in size.
  void LoadSkin(const QPixmap& strip) {
    strip_ = strip;
    if (!strip_.isNull()) Base::resize(ImageSize());
    Base::update();
  }
  void LoadSkinWithCaption(const QPixmap& strip, const QString& caption, const QFont& font,
                           int text_top) {
    LoadSkin(strip.isNull() ? strip : DrawStripCaption(strip, caption, font, text_top));
  }
  // A button of width x height stretched from the generic skin, with its
  // caption centred.
  void CreateTextButton(const QPixmap& generic_skin, const QString& caption, const QFont& font,
                        int width, int height) {
    if (generic_skin.isNull()) {
      strip_ = {};
      Base::resize(width, height);
      return;
    }
    LoadSkinWithCaption(StretchButtonSkin(generic_skin, width, height), caption, font, 0);
  }
  bool HasSkin() const { return !strip_.isNull(); }
  QSize ImageSize() const { return StripImageRect(strip_.size(), 0).size(); }
  bool Hovered() const { return hover_; }
  // The image the button shows now.
  int CurrentImage() const {
    return HoverButtonImage(Base::isEnabled(), Base::isDown(), hover_, Base::isChecked());
  }
  QSize sizeHint() const override { return HasSkin() ? ImageSize() : Base::sizeHint(); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!HasSkin()) {
      Base::paintEvent(event);
      return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect source = StripImageRect(strip_.size(), CurrentImage());
    painter.drawPixmap(Base::rect(), strip_, source);
  }
  void enterEvent(QEnterEvent* event) override {
    hover_ = true;
    Base::update();
    Base::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    hover_ = false;
    Base::update();
    Base::leaveEvent(event);
  }

 private:
  QPixmap strip_;
  bool hover_ = false;
};

using HoverButton = HoverButtonT<QPushButton>;
using HoverToolButton = HoverButtonT<QToolButton>;

}  // namespace rezirezu::app
