/*
 * Draws the main window's page viewer as one of three views: the composed page image it is handed,
 * a locked-document notice, or the welcome pictures. MakePictures builds the notice and welcome
 * pixmaps once at the widget's device pixel ratio and again after a language change, so paintEvent
 * only has to centre them. SetPageBitmap and ShowBlank choose the view and ask for a repaint.
 * Wheel turns and right-button releases are passed on as signals, and button presses hand the
 * keyboard focus to the focus target.
 */
#include "preview/pdf_preview.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

namespace rezirezu::app {

namespace {

constexpr QSize kLockedPictureSize{360, 150};
constexpr QSize kWelcomeLogoSize{300, 90};
constexpr QSize kWelcomeSecondSize{300, 60};
const QColor kWelcomeColour{62, 96, 140};

}  // namespace

CPDFPreview::CPDFPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("preview"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Built here so that the first paint already has the pixmaps.
  MakePictures();
}

void CPDFPreview::MakePictures() {
  const qreal ratio = devicePixelRatioF();
  // Each pixmap holds size times ratio device pixels but reports the logical size, so the drawing
  // below uses logical coordinates and stays sharp on high-density screens.
  auto blank = [ratio](QSize size, const QColor& fill) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(fill);
    return pixmap;
  };

  locked_picture_ = blank(kLockedPictureSize, Qt::white);
  {
    QPainter painter(&locked_picture_);
    const QRect frame(QPoint(0, 0), kLockedPictureSize);
    painter.setPen(kLockedViewColour);
    // The outline of a rectangle with a one-pixel pen covers one pixel more than its size, so it
    // is shrunk by one to keep the right and bottom edges inside the pixmap.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QIcon lock = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    lock.paint(&painter, QRect(16, 16, 32, 32));
    painter.setPen(Qt::black);
    // The text starts at x 64, clear of the 32-pixel icon at x 16.
    painter.drawText(frame.adjusted(64, 12, -16, -12), Qt::AlignVCenter | Qt::TextWordWrap,
                     tr("This document is protected by a password. Click the lock icon "
                        "beside it in the file list and type the password to see its pages."));
  }

  welcome_logo_ = blank(kWelcomeLogoSize, Qt::white);
  {
    QPainter painter(&welcome_logo_);
    QFont font = this->font();
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kWelcomeColour);
    painter.drawText(QRect(QPoint(0, 0), kWelcomeLogoSize), Qt::AlignCenter,
                     QStringLiteral("Rezirezu"));
  }
  welcome_second_ = blank(kWelcomeSecondSize, Qt::white);
  {
    QPainter painter(&welcome_second_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWelcomeColour);
    // A page with its corner folded: the program's mark.
    const QPolygon page({QPoint(130, 4), QPoint(160, 4), QPoint(172, 16), QPoint(172, 56),
                         QPoint(130, 56)});
    painter.drawPolygon(page);
    painter.setBrush(Qt::white);
    for (int line = 0; line < 4; ++line) painter.drawRect(137, 22 + line * 8, 28, 3);
  }
}

void CPDFPreview::SetPageBitmap(QImage image) {
  image_ = std::move(image);
  view_ = image_.isNull() ? View::kWelcome : View::kPage;
  update();
}

void CPDFPreview::ShowBlank() {
  image_ = QImage();
  view_ = View::kLocked;
  update();
}

// The widget is marked opaque, so every branch fills the whole rectangle before drawing.
void CPDFPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width();
  const int h = height();
  switch (view_) {
    case View::kLocked: {
      painter.fillRect(rect(), kLockedViewColour);
      const QSize picture = locked_picture_.deviceIndependentSize().toSize();
      painter.drawPixmap((w - picture.width()) / 2, (h - picture.height()) / 2, locked_picture_);
      break;
    }
    case View::kPage:
      painter.fillRect(rect(), Qt::white);
      // The image is centred across and placed at the top; with a 800-pixel-wide widget and a
      // 600-pixel image it starts at x 100. Only as many rows as fit the height are copied.
      painter.drawImage(QPoint((w - image_.width()) / 2, 0), image_,
                        QRect(0, 0, image_.width(), std::min(h, image_.height())));
      break;
    case View::kWelcome: {
      painter.fillRect(rect(), Qt::white);
      const QSize logo = welcome_logo_.deviceIndependentSize().toSize();
      painter.drawPixmap((w - logo.width()) / 2, kWelcomeLogoTop, welcome_logo_);
      const QSize second = welcome_second_.deviceIndependentSize().toSize();
      painter.drawPixmap((w - second.width()) / 2, kWelcomeSecondTop, welcome_second_);
      break;
    }
  }
}

void CPDFPreview::wheelEvent(QWheelEvent* event) {
  // Only the vertical angle is passed on; accepting the event keeps it from reaching the parent
  // widget.
  emit wheelTurned(event->angleDelta().y());
  event->accept();
}

void CPDFPreview::mousePressEvent(QMouseEvent* event) {
  // The QPointer reads as null once the target is destroyed, so a deleted target is skipped.
  if (focus_target_) focus_target_->setFocus(Qt::MouseFocusReason);
  event->accept();
}

void CPDFPreview::mouseDoubleClickEvent(QMouseEvent* event) {
  if (focus_target_) focus_target_->setFocus(Qt::MouseFocusReason);
  event->accept();
}

void CPDFPreview::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) emit contextMenuAsked(event->globalPosition().toPoint());
  event->accept();
}

void CPDFPreview::changeEvent(QEvent* event) {
  // The locked notice holds translated text, so the pictures are rebuilt in the new language.
  if (event->type() == QEvent::LanguageChange) MakePictures();
  QWidget::changeEvent(event);
}

}  // namespace rezirezu::app
