#pragma once
// ScrollBarEx: a scroll bar drawn entirely from one skin picture (9 x 3
// square cells, skin_geometry.h), with its own hit testing, thumb dragging,
// hover highlighting and auto-repeat. It stays a QScrollBar, so scroll areas
// and owners use it unchanged: arrows and tracks trigger the slider's step
// actions, and dragging moves the slider position.
//
// Holding an arrow or the track sends one step at once, the next after
// 500 ms, then one every 100 ms; a repeat waits while the pointer is off the
// held part, and stops at the end (arrows) or once the thumb reached the
// pointer (tracks).
#include <QBasicTimer>
#include <QPixmap>
#include <QScrollBar>

#include "skin/skin_geometry.h"

namespace rezirezu::app {

class ScrollBarEx final : public QScrollBar {
  Q_OBJECT

 public:
  static constexpr int kFirstDelayMs = 500;
  static constexpr int kRepeatIntervalMs = 100;

  explicit ScrollBarEx(Qt::Orientation orientation, QWidget* parent = nullptr);
  // The bar becomes one cell thick (cell = skin width / 9).
  void LoadSkin(const QPixmap& skin);
  int Cell() const { return cell_; }
  // The bar's record: Qt's range min..max with a page becomes the record's
  // minimum..max + page - 1.
  ScrollRecord Record() const;
  ScrollBarLayout Layout() const;
  ScrollPart HotPart() const { return hot_; }
  ScrollPart PressedPart() const { return pressed_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  int Length() const;
  int Along(QPointF point) const;
  bool Horizontal() const { return orientation() == Qt::Horizontal; }
  // The part's rectangle in widget pixels.
  QRect PartRect(const ScrollBarLayout& layout, ScrollPart part) const;
  bool PointerIn(ScrollPart part) const;
  void Request(ScrollPart part);
  void RepeatStep();
  void StopTimers();
  void SetHot(ScrollPart part);
  void PaintPart(QPainter& painter, const ScrollBarLayout& layout, ScrollPart part, int state);

  QPixmap skin_;
  int cell_ = 0;
  bool dragging_ = false;
  int drag_start_ = 0;           // pixels along the bar
  int drag_start_position_ = 0;
  int track_position_ = -1;      // while dragging
  ScrollPart pressed_ = kPartNone;
  ScrollPart hot_ = kPartNone;
  bool repeat_phase_ = false;
  bool pressed_outside_ = false;
  int pointer_ = -1;             // last pointer position along the bar
  QBasicTimer first_timer_;
  QBasicTimer repeat_timer_;
};

}  // namespace rezirezu::app
