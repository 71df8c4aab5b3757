/*
 * Paints the small skinned controls from pictures and falls back to Qt's own drawing whenever a
 * needed picture is missing. RadioGroup builds at most two SkinRadioButtons from its items, each
 * with a strip made by ComposeRadioStrip, and keeps their checked states itself. The progress bar,
 * format list and link each paint or act on their own, and ApplyFlatDialogLook recolours a dialog.
 */
#include "skin/skin_controls.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "skin/skin_geometry.h"

namespace rezirezu::app {

namespace {

const QColor kRadioCaptionInk{108, 108, 108};
const QColor kRadioBackground{244, 244, 244};

}  // namespace

// Radio buttons.

SkinRadioButton::SkinRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
  // No keyboard focus, so the buttons are operated by mouse only.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

void SkinRadioButton::LoadImages(const QPixmap& strip) {
  strip_ = strip;
  // The button takes the size of one strip image.
  if (!strip_.isNull()) resize(sizeHint());
  update();
}

int SkinRadioButton::CurrentImage() const { return RadioButtonImage(isEnabled(), isChecked()); }

QSize SkinRadioButton::sizeHint() const {
  return strip_.isNull() ? QRadioButton::sizeHint() : StripImageRect(strip_.size(), 0).size();
}

void SkinRadioButton::paintEvent(QPaintEvent* event) {
  if (strip_.isNull()) {
    QRadioButton::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.drawPixmap(rect(), strip_, StripImageRect(strip_.size(), CurrentImage()));
}

QPixmap ComposeRadioStrip(const QPixmap& glyphs, const QString& caption, const QFont& font,
                          QSize item, bool chinese) {
  // For a 120 x 20 item each cell is 136 pixels wide: the 16-pixel glyph, then the caption area.
  const int cell = item.width() + kRadioGlyphWidth;
  QPixmap strip(kStateImageCount * cell, item.height());
  strip.fill(kRadioBackground);
  QPainter painter(&strip);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Centres the glyph vertically, and clamps at 0 when the glyph is taller than the item: a
  // 16-pixel glyph in a 20-pixel item sits at y 2.
  const int glyph_top = std::max(0, (item.height() - glyphs.height()) / 2);
  for (int k = 0; k < kStateImageCount; ++k) {
    painter.drawPixmap(QPoint(k * cell, glyph_top), glyphs,
                       QRect(k * kRadioGlyphWidth, 0, kRadioGlyphWidth, glyphs.height()));
  }
  painter.setFont(font);
  painter.setPen(kRadioCaptionInk);
  // The text rectangle loses the same 2 pixels at the bottom, so the caption sits lower in the
  // cell.
  const int text_top = chinese ? 2 : 0;
  for (int k = 0; k < kStateImageCount; ++k) {
    // A little room after the glyph keeps the caption off the ring.
    painter.drawText(QRect(kRadioGlyphWidth + 4 + k * cell, text_top, item.width(),
                           item.height() - text_top),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
  }
  return strip;
}

void RadioGroup::AddItem(int id, const QString& caption, const QRect& rect) {
  items_.push_back({id, caption, rect});
}

void RadioGroup::CreateButtons(QWidget* parent, const QPixmap& glyphs, const QFont& font,
                               bool chinese, int spacing) {
  // Buttons are made in item order from index 0, so buttons_[k] always belongs to items_[k]; later
  // methods rely on this.
  for (std::size_t k = 0; k < items_.size() && k < 2; ++k) {
    const Item& item = items_[k];
    auto* button = new SkinRadioButton(item.caption, parent);
    button->setFont(font);
    QRect rect = item.rect;
    // With the default of -1 each rectangle is used as given.
    if (spacing != -1) rect.translate(0, static_cast<int>(k) * spacing);
    button->move(rect.topLeft());
    if (!glyphs.isNull()) {
      button->LoadImages(ComposeRadioStrip(glyphs, item.caption, font, rect.size(), chinese));
    } else {
      // Without glyphs the button keeps the platform look at the item's size.
      button->resize(rect.size());
    }
    button->setChecked(k == 0);
    const int id = item.id;
    // Clicks go through SetChecked, so a click checks one button, unchecks the other and fires the
    // same focus move and signal as a call from code.
    connect(button, &QRadioButton::clicked, this, [this, id] { SetChecked(id); });
    button->show();
    buttons_.push_back(button);
  }
}

int RadioGroup::GetCheckedId() const {
  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    // Returns the id of the first checked button in index order.
    if (buttons_[k]->isChecked()) return items_[k].id;
  }
  return 0;
}

void RadioGroup::SetChecked(int id) {
  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    const bool checked = items_[k].id == id;
    // Exclusivity is the group's: a button is never unchecked by Qt here.
    buttons_[k]->setAutoExclusive(false);
    // An id that matches no item leaves every button unchecked; a repeated id checks each button
    // that carries it.
    buttons_[k]->setChecked(checked);
    buttons_[k]->setAutoExclusive(true);
    buttons_[k]->update();
  }
  if (items_.size() >= 2 && id == items_[1].id && focus_target_ != nullptr) {
    focus_target_->setFocus(Qt::OtherFocusReason);
  }
  if (!items_.empty() && id == items_[0].id) emit firstChecked();
}

void RadioGroup::EnableAll(bool enable) {
  // CurrentImage reads the enabled state, so disabled buttons switch to their disabled images.
  for (SkinRadioButton* button : buttons_) button->setEnabled(enable);
}

SkinRadioButton* RadioGroup::Button(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

// Progress bar.

SkinProgressBar::SkinProgressBar(QWidget* parent) : QProgressBar(parent) {
  // Text is hidden, so nothing is drawn over the pictures.
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
}

void SkinProgressBar::LoadImages(const QPixmap& background, const QPixmap& foreground) {
  background_ = background;
  foreground_ = foreground;
  update();
}

bool SkinProgressBar::SetPos(int position) {
  // A value out of range is refused before setValue, keeping the old position.
  if (position < minimum() || position > maximum()) return false;
  setValue(position);
  update();
  return true;
}

void SkinProgressBar::paintEvent(QPaintEvent* event) {
  // Both pictures are needed; with either missing the platform bar is drawn.
  if (background_.isNull() || foreground_.isNull()) {
    QProgressBar::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // Only the widget-sized top-left part of the background is drawn.
  painter.drawPixmap(0, 0, background_, 0, 0, width(), height());
  const int filled = ProgressFillWidth(width(), minimum(), maximum(), value());
  // The foreground covers the leftmost `filled` columns, cut from its own left edge.
  if (filled > 0) painter.drawPixmap(0, 0, foreground_, 0, 0, filled, height());
}

// Format list.

SkinComboBox::SkinComboBox(QWidget* parent) : QComboBox(parent) {
  setCursor(Qt::PointingHandCursor);
}

void SkinComboBox::LoadFaces(const QPixmap& normal, const QPixmap& disabled) {
  normal_ = normal;
  disabled_ = disabled;
  update();
}

void SkinComboBox::paintEvent(QPaintEvent* event) {
  const QPixmap& face = isEnabled() ? normal_ : disabled_;
  // A missing face for the current state falls back to the platform look, even when the other face
  // is loaded.
  if (face.isNull()) {
    QComboBox::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, face);
  painter.setFont(font());
  painter.setPen(isEnabled() ? QColor(Qt::black) : kComboDisabledText);
  // One pixel down and without the 14-pixel arrow strip: in a 100-pixel-wide list the text is
  // centred over the first 86 pixels.
  const QRect text_rect = rect().translated(0, 1).adjusted(0, 0, -kComboArrowWidth, 0);
  painter.drawText(text_rect, Qt::AlignCenter | Qt::TextSingleLine, currentText());
}

// Link.

HyperLink::HyperLink(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, kLinkColour);
  setPalette(palette);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Strong focus lets Tab reach the link.
  setFocusPolicy(Qt::StrongFocus);
}

void HyperLink::mousePressEvent(QMouseEvent* event) {
  // Other buttons, and presses outside the label, go to QLabel unchanged.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
    QLabel::mousePressEvent(event);
    return;
  }
  Follow();
}

// A link is reached with Tab and followed with Enter or Space, as a button is.
void HyperLink::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      Follow();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

void HyperLink::Follow() {
  // The link counts as visited even when its address is refused below.
  visited_ = true;
  // Lower-cased, so an address written as HTTPS passes the check too.
  const QString scheme = target_.scheme().toLower();
  // Nothing but web pages and mail: an address from outside must not start
  // a program or open a local file.
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http") &&
      scheme != QLatin1String("mailto")) {
    return;
  }
  if (opener_) {
    // A set opener replaces the desktop opener entirely.
    opener_(target_);
  } else {
    QDesktopServices::openUrl(target_);
  }
}

// Flat dialogs.

void ApplyFlatDialogLook(QWidget* dialog) {
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, kFlatBackground);
  palette.setColor(QPalette::WindowText, kFlatText);
  dialog->setPalette(palette);
  // Without an automatic fill the Window colour would not be painted behind the dialog.
  dialog->setAutoFillBackground(true);
}

}  // namespace rezirezu::app
