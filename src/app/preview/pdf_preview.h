#pragma once
// CPDFPreview: the page viewer of the main window. It shows one of three
// things: the welcome pictures while no document is shown, the locked
// picture for a document whose password was never given, or the composed
// pages the main window hands it (page_view_cache.h). It never reads a
// document itself: the wheel and the right button go to the main window,
// which scrolls, zooms and builds the menu.
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace rezirezu::app {

inline const QColor kLockedViewColour{149, 39, 37};
// Tops of the two welcome pictures.
inline constexpr int kWelcomeLogoTop = 92;
inline constexpr int kWelcomeSecondTop = 392;

class CPDFPreview final : public QWidget {
  Q_OBJECT

 public:
  enum class View { kWelcome, kLocked, kPage };

  explicit CPDFPreview(QWidget* parent = nullptr);

  // Shows composed pages; a null image goes back to the welcome view.
  void SetPageBitmap(QImage image);
  // The locked view.
  void ShowBlank();
  View CurrentView() const { return view_; }
  const QImage& PageImage() const { return image_; }
  // Takes the keyboard focus before any button press reaches the viewer,
  // so that the wheel and the arrow keys go on scrolling the pages.
  void SetFocusTarget(QWidget* target) { focus_target_ = target; }

 signals:
  void wheelTurned(int delta);
  // The right button went up at this point (global coordinates).
  void contextMenuAsked(QPoint global);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void MakePictures();

  View view_ = View::kWelcome;
  QImage image_;
  QPixmap locked_picture_;
  QPixmap welcome_logo_;
  QPixmap welcome_second_;
  QPointer<QWidget> focus_target_;
};

}  // namespace rezirezu::app
