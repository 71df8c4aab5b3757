/*
 * A QScrollBar that takes over painting and left-button mouse handling. Every event rebuilds a
 * ScrollRecord from Qt's range, page, value and the drag state, then asks skin_geometry for the
 * layout, the part hit or the drag position. A press on the thumb starts a drag whose position
 * lives in track_position_ until release commits it. A press on an arrow or track triggers one
 * step, then starts the first timer, which hands over to the repeat timer. With no usable skin
 * (cell_ 0), painting does nothing and presses and releases go to QScrollBar.
 */
#include "skin/skin_scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>

namespace rezirezu::app {

namespace {

// The skin is nine cells wide, so a cell is skin width / 9.
constexpr int kSkinColumns = 9;
// Skin rows, passed as the state to ScrollSkinCell.
constexpr int kStateNormal = 0, kStateHover = 1, kStatePressed = 2;

}  // namespace

ScrollBarEx::ScrollBarEx(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
  // Mouse tracking delivers moves with no button held, which keeps the hover part current.
  setMouseTracking(true);
}

void ScrollBarEx::LoadSkin(const QPixmap& skin) {
  skin_ = skin;
  // A skin narrower than 9 pixels gives cell_ 0, which leaves the bar's thickness unchanged and
  // the bar unskinned.
  cell_ = skin.width() / kSkinColumns;
  if (cell_ > 0) {
    if (Horizontal()) {
      setFixedHeight(cell_);
    } else {
      setFixedWidth(cell_);
    }
  }
  // sizeHint depends on cell_, so the layout is asked to recompute.
  updateGeometry();
  update();
}

ScrollRecord ScrollBarEx::Record() const {
  ScrollRecord record;
  record.minimum = minimum();
  // Example: Qt range 0..90 with page 10 gives record maximum 99, whose last position 99 - 0 - 10
  // + 1 = 90 matches Qt's maximum.
  record.maximum = maximum() + pageStep() - 1;
  record.page = pageStep();
  record.position = value();
  record.track_position = track_position_;
  return record;
}

int ScrollBarEx::Length() const { return Horizontal() ? width() : height(); }

int ScrollBarEx::Along(QPointF point) const {
  // Fractional coordinates are truncated.
  return static_cast<int>(Horizontal() ? point.x() : point.y());
}

ScrollBarLayout ScrollBarEx::Layout() const { return LayOutScrollBar(Length(), cell_, Record()); }

QSize ScrollBarEx::sizeHint() const {
  if (cell_ == 0) return QScrollBar::sizeHint();
  // Four cells long: two arrows and two cells of track.
  return Horizontal() ? QSize(4 * cell_, cell_) : QSize(cell_, 4 * cell_);
}

QRect ScrollBarEx::PartRect(const ScrollBarLayout& layout, ScrollPart part) const {
  const auto [first, end] = layout.Span(part);
  // Across the bar, each part fills the widget.
  if (Horizontal()) return {first, 0, end - first, height()};
  return {0, first, width(), end - first};
}

void ScrollBarEx::PaintPart(QPainter& painter, const ScrollBarLayout& layout, ScrollPart part,
                            int state) {
  const QRect target = PartRect(layout, part);
  // Empty spans, such as a missing thumb, draw nothing.
  if (target.isEmpty()) return;
  const bool horizontal = Horizontal();
  const QRect cell = ScrollSkinCell(cell_, horizontal, part, state);
  switch (part) {
    case kPartFirstArrow:
    case kPartSecondArrow:
      painter.drawPixmap(target, skin_, cell);
      break;
    case kPartThumb: {
      // Fixed ends, the middle of the cell repeated between them.
      const int length = horizontal ? target.width() : target.height();
      // Caps are limited to half the thumb so the two ends never overlap: a 4-pixel thumb gets
      // 2-pixel caps.
      const int cap = std::min(kThumbEndCap, length / 2);
      // A cell of 6 pixels or less leaves no middle, and the loop below then draws nothing between
      // the caps.
      const int middle = cell_ - 2 * kThumbEndCap;
      auto along = [&](int offset, int size) {
        return horizontal ? QRect(target.left() + offset, target.top(), size, target.height())
                          : QRect(target.left(), target.top() + offset, target.width(), size);
      };
      auto source = [&](int offset, int size) {
        return horizontal ? QRect(cell.left() + offset, cell.top(), size, cell_)
                          : QRect(cell.left(), cell.top() + offset, cell_, size);
      };
      painter.drawPixmap(along(0, cap), skin_, source(0, cap));
      // The far end comes from the cell's last `cap` pixels.
      painter.drawPixmap(along(length - cap, cap), skin_, source(cell_ - cap, cap));
      // Example: cell 16 gives middle 10; a 40-pixel thumb fills 3..37 in chunks of 10, 10, 10 and
      // 4, the last chunk cut short.
      for (int offset = cap; middle > 0 && offset < length - cap; offset += middle) {
        const int size = std::min(middle, length - cap - offset);
        painter.drawPixmap(along(offset, size), skin_, source(kThumbEndCap, size));
      }
      break;
    }
    case kPartTrackBefore:
    case kPartTrackAfter:
      // Copying the cell first makes the tiling repeat only that cell, not the whole skin.
      painter.drawTiledPixmap(target, skin_.copy(cell), QPoint(0, 0));
      break;
    case kPartNone:
      break;
  }
}

void ScrollBarEx::paintEvent(QPaintEvent*) {
  if (skin_.isNull() || cell_ == 0) return;
  QPainter painter(this);
  const ScrollBarLayout layout = Layout();
  // The thumb shows pressed while dragged. An arrow shows pressed only while the pointer stays on
  // it. Tracks never show hover.
  auto state_of = [&](ScrollPart part) {
    if (part == kPartThumb && dragging_) return kStatePressed;
    if (part == pressed_ && !pressed_outside_ &&
        (part == kPartFirstArrow || part == kPartSecondArrow)) {
      return kStatePressed;
    }
    if (part == hot_ && part != kPartTrackBefore && part != kPartTrackAfter) return kStateHover;
    return kStateNormal;
  };
  // Tracks go first, so arrows and thumb are drawn over them.
  PaintPart(painter, layout, kPartTrackBefore, kStateNormal);
  PaintPart(painter, layout, kPartTrackAfter, kStateNormal);
  PaintPart(painter, layout, kPartFirstArrow, state_of(kPartFirstArrow));
  PaintPart(painter, layout, kPartSecondArrow, state_of(kPartSecondArrow));
  PaintPart(painter, layout, kPartThumb, state_of(kPartThumb));
}

// Only arrows and tracks map to slider actions; the thumb and kPartNone only repaint.
void ScrollBarEx::Request(ScrollPart part) {
  switch (part) {
    case kPartFirstArrow: triggerAction(SliderSingleStepSub); break;
    case kPartSecondArrow: triggerAction(SliderSingleStepAdd); break;
    case kPartTrackBefore: triggerAction(SliderPageStepSub); break;
    case kPartTrackAfter: triggerAction(SliderPageStepAdd); break;
    default: break;
  }
  update();
}

bool ScrollBarEx::PointerIn(ScrollPart part) const {
  // The layout is recomputed from the current record on each call.
  const auto [first, end] = Layout().Span(part);
  return pointer_ >= first && pointer_ < end;
}

void ScrollBarEx::mousePressEvent(QMouseEvent* event) {
  // Other buttons, or an unskinned bar, keep QScrollBar's handling.
  if (event->button() != Qt::LeftButton || cell_ == 0) {
    QScrollBar::mousePressEvent(event);
    return;
  }
  pointer_ = Along(event->position());
  const ScrollPart part = HitTestScrollBar(pointer_, Length(), cell_, Record());
  if (part == kPartThumb) {
    dragging_ = true;
    drag_start_ = pointer_;
    // The drag is measured from this value; track_position_ leaves -1 here, so Record() reports
    // the drag position from now on.
    drag_start_position_ = value();
    track_position_ = value();
    setSliderDown(true);
  } else if (part != kPartNone) {
    pressed_ = part;
    pressed_outside_ = false;
    // One step at once, then the 500 ms first delay.
    Request(part);
    first_timer_.start(kFirstDelayMs, this);
  }
  update();
}

void ScrollBarEx::mouseMoveEvent(QMouseEvent* event) {
  if (cell_ == 0) return;
  pointer_ = Along(event->position());
  if (dragging_) {
    const int position = DragScrollPosition(drag_start_position_, pointer_ - drag_start_,
                                            Length(), cell_, Record());
    // An unchanged position skips the slider update and the repaint.
    if (position == track_position_) return;
    track_position_ = position;
    setSliderPosition(position);
    update();
    return;
  }
  if (pressed_ != kPartNone) {
    // Leaving the held part pauses repeats (RepeatStep checks pressed_outside_) and drops its
    // pressed look; returning resumes both.
    const bool outside = !PointerIn(pressed_);
    if (outside != pressed_outside_) {
      pressed_outside_ = outside;
      update();
    }
    return;
  }
  // Hover is tracked only while no button is held.
  SetHot(HitTestScrollBar(pointer_, Length(), cell_, Record()));
}

void ScrollBarEx::SetHot(ScrollPart part) {
  if (part == hot_) return;
  hot_ = part;
  update();
}

void ScrollBarEx::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || cell_ == 0) {
    QScrollBar::mouseReleaseEvent(event);
    return;
  }
  pointer_ = Along(event->position());
  if (dragging_) {
    dragging_ = false;
    const int position = track_position_;
    // Reset before the commit, so Record() goes back to the slider's own value.
    track_position_ = -1;
    setSliderPosition(position);
    setSliderDown(false);
    // After a drag, hover goes to the thumb only if released over it; any other part waits for the
    // next move.
    hot_ = HitTestScrollBar(pointer_, Length(), cell_, Record()) == kPartThumb ? kPartThumb
                                                                               : kPartNone;
  } else if (pressed_ != kPartNone) {
    StopTimers();
    pressed_ = kPartNone;
  }
  update();
}

void ScrollBarEx::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second click of a double click does nothing beyond the first's
  // press and release.
  event->accept();
}

void ScrollBarEx::leaveEvent(QEvent* event) {
  // While a part is held or the thumb dragged, the hover part is kept when the pointer leaves.
  if (pressed_ == kPartNone && !dragging_) SetHot(kPartNone);
  QScrollBar::leaveEvent(event);
}


void ScrollBarEx::StopTimers() {
  first_timer_.stop();
  repeat_timer_.stop();
  repeat_phase_ = false;
}

void ScrollBarEx::timerEvent(QTimerEvent* event) {
  // The first timer fires once: it is stopped, the 100 ms repeat timer is started, and a step is
  // taken at once.
  if (event->timerId() == first_timer_.timerId()) {
    first_timer_.stop();
    repeat_phase_ = true;
    repeat_timer_.start(kRepeatIntervalMs, this);
    RepeatStep();
  } else if (event->timerId() == repeat_timer_.timerId()) {
    RepeatStep();
  } else {
    // Timers not started here go to the base class.
    QScrollBar::timerEvent(event);
  }
}

void ScrollBarEx::RepeatStep() {
  // While paused, the repeat timer keeps running, so steps resume as soon as the pointer is back
  // on the part.
  if (pressed_ == kPartNone || pressed_outside_) return;
  switch (pressed_) {
    case kPartFirstArrow:
      // At the end of the range the repeat timer is stopped, but the part stays held until
      // release.
      if (value() == minimum()) {
        repeat_timer_.stop();
      } else {
        Request(pressed_);
      }
      break;
    case kPartSecondArrow:
      if (value() == maximum()) {
        repeat_timer_.stop();
      } else {
        Request(pressed_);
      }
      break;
    case kPartTrackBefore:
    case kPartTrackAfter:
      // A track repeat stops once the thumb has reached the pointer.
      if (PointerIn(kPartThumb)) {
        repeat_timer_.stop();
      } else {
        Request(pressed_);
      }
      break;
    default:
      break;
  }
}

}  // namespace rezirezu::app
