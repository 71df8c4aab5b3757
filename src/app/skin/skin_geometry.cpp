/*
 * Pure arithmetic for the skinned controls: picking state images, slicing and stretching strips,
 * progress fill, scroll-bar layout, hit testing and dragging, and header edge columns. The three
 * scroll-bar functions each rebuild the track, thumb length and thumb offset from the same helpers
 * (RawThumbLength, ThumbOffset), so painting, hit tests and drags agree on where the thumb lies.
 * None of them keeps state; callers pass a fresh ScrollRecord each time.
 */
#include "skin/skin_geometry.h"

#include <algorithm>

namespace rezirezu::app {

int HoverButtonImage(bool enabled, bool pressed, bool hover, bool checked) {
  if (!enabled) return kImageDisabled;
  if (pressed) return kImagePressed;
  if (hover || checked) return kImageHover;
  return kImageNormal;
}

int RadioButtonImage(bool enabled, bool checked) {
  if (enabled) return checked ? 1 : 0;
  return checked ? 3 : 2;
}

QRect StripImageRect(QSize strip, int image) {
  // Integer division drops any remainder at the right: a strip 102 wide gives images 25 wide at 0,
  // 25, 50 and 75, leaving two pixels unused.
  const int width = strip.width() / kStateImageCount;
  return {image * width, 0, width, strip.height()};
}

std::vector<SkinPiece> StretchSkinPieces(int width, int height, int skin_height) {
  std::vector<SkinPiece> pieces;
  // Clamped at 0, so a width under 6 gets an empty middle and the two edges overlap.
  const int middle = std::max(0, width - 2 * kSkinEdgeWidth);
  for (int k = 0; k < kStateImageCount; ++k) {
    const int source_x = kSkinCellWidth * k;
    // The stretched images sit side by side, each `width` wide, while source cells sit every 7
    // pixels.
    const int target_x = k * width;
    pieces.push_back({QRect(source_x, 0, kSkinEdgeWidth, skin_height),
                      QRect(target_x, 0, kSkinEdgeWidth, height)});
    // The single middle source column, at source_x + 3, is scaled to fill everything between the
    // edges; for width 50 that is 44 pixels starting at 3.
    pieces.push_back({QRect(source_x + kSkinEdgeWidth, 0, 1, skin_height),
                      QRect(target_x + kSkinEdgeWidth, 0, middle, height)});
    // The right edge comes from source_x + 4 and lands flush with the image's right side, at
    // target_x + width - 3.
    pieces.push_back({QRect(source_x + kSkinCellWidth - kSkinEdgeWidth, 0, kSkinEdgeWidth,
                            skin_height),
                      QRect(target_x + width - kSkinEdgeWidth, 0, kSkinEdgeWidth, height)});
  }
  return pieces;
}

QSize TextButtonSize(int caption_width) {
  return {caption_width + kTextButtonPadding, kTextButtonHeight};
}

QRect CaptionRect(QSize strip, int image, int text_top) {
  // Multiplying before dividing spreads the remainder over the captions: for width 102 the
  // boundaries are 0, 25, 51, 76 and 102.
  const int left = image * strip.width() / kStateImageCount;
  const int right = (image + 1) * strip.width() / kStateImageCount;
  // A text_top below the strip's bottom gives a zero height, not a negative one.
  return {left, text_top, right - left, std::max(0, strip.height() - text_top)};
}

int ProgressFillWidth(int width, int minimum, int maximum, int position) {
  if (maximum <= minimum) return 0;
  // Example: width 200, range 0..100 and position 25 give fraction 0.25 and 50 pixels; the clamp
  // keeps positions outside the range within 0..width.
  const float fraction = static_cast<float>(position) / static_cast<float>(maximum - minimum);
  return std::clamp(static_cast<int>(static_cast<float>(width) * fraction), 0, width);
}

namespace {

// maximum - minimum - page + 1: the last position, and the divisor that maps
// positions onto the free part of the track.
int ScrollSpan(const ScrollRecord& record) {
  // Example: minimum 0, maximum 99 and page 10 give 90.
  return record.maximum - record.minimum - record.page + 1;
}

// Inclusive count of units: 0..99 gives 100.
int RangeSize(const ScrollRecord& record) { return record.maximum - record.minimum + 1; }

int CurrentPosition(const ScrollRecord& record) {
  // While the thumb is dragged, the drag position wins over the committed value, so the thumb
  // follows the pointer.
  return record.track_position != -1 ? record.track_position : record.position;
}

// page x track / range size in unsigned arithmetic, at least the minimum.
int RawThumbLength(int track, const ScrollRecord& record) {
  const int range = RangeSize(record);
  // An empty or inverted range lets the thumb fill the whole track.
  if (range <= 0) return std::max(track, 0);
  // A negative page counts as 0 before the unsigned multiply. Example: page 10, track 200 and
  // range 100 give 20; the result is capped at the track, then raised to at least 6.
  const unsigned length = static_cast<unsigned>(std::max(record.page, 0)) *
                          static_cast<unsigned>(track) / static_cast<unsigned>(range);
  return std::max(static_cast<int>(std::min<unsigned>(length, static_cast<unsigned>(track))),
                  kMinimumThumbLength);
}

int ThumbOffset(int free, const ScrollRecord& record) {
  const int span = ScrollSpan(record);
  // With nothing to scroll, the thumb sits centred in the free space.
  if (span == 0) return free / 2;
  // The product is taken in long long so that free × position cannot overflow int. Example: free
  // 180, position 45 and span 90 give 90.
  return static_cast<int>(static_cast<long long>(free) * CurrentPosition(record) / span);
}

}  // namespace

// In the order first arrow, track before, thumb, track after, second arrow, the spans tile [0,
// length) end to end; kPartNone gets an empty span.
std::pair<int, int> ScrollBarLayout::Span(ScrollPart part) const {
  switch (part) {
    case kPartFirstArrow: return {0, arrow_length};
    case kPartTrackBefore: return {arrow_length, thumb_start};
    case kPartThumb: return {thumb_start, thumb_start + thumb_length};
    case kPartTrackAfter: return {thumb_start + thumb_length, length - arrow_length};
    case kPartSecondArrow: return {length - arrow_length, length};
    case kPartNone: break;
  }
  return {0, 0};
}

ScrollBarLayout LayOutScrollBar(int length, int cell, const ScrollRecord& record) {
  ScrollBarLayout layout;
  layout.length = length;
  layout.track = std::max(0, length - 2 * cell);
  // There is no thumb when the track is under 6 pixels or nothing scrolls; free then equals the
  // whole track.
  if (layout.track >= kMinimumThumbLength && ScrollSpan(record) != 0) {
    layout.thumb_length = RawThumbLength(layout.track, record);
  }
  // A track of 0 means the bar is at most two cells long, so the arrows split it in half.
  layout.arrow_length = layout.track == 0 ? length / 2 : cell;
  layout.free = layout.track - layout.thumb_length;
  layout.thumb_start = layout.arrow_length + ThumbOffset(layout.free, record);
  return layout;
}

// This repeats the layout's arithmetic, but without the span check on the thumb; a p at or past
// the bar's end falls through to the second arrow.
ScrollPart HitTestScrollBar(int p, int length, int cell, const ScrollRecord& record) {
  if (p < 0) return kPartNone;
  const int track = std::max(0, length - 2 * cell);
  const int thumb = track >= kMinimumThumbLength ? RawThumbLength(track, record) : 0;
  const int arrow = track == 0 ? length / 2 : cell;
  const int offset = ThumbOffset(track - thumb, record);
  if (p < arrow) return kPartFirstArrow;
  if (p < arrow + offset) return kPartTrackBefore;
  if (p < arrow + offset + thumb) return kPartThumb;
  if (p < length - arrow) return kPartTrackAfter;
  return kPartSecondArrow;
}

int DragScrollPosition(int start_position, int delta, int length, int cell,
                       const ScrollRecord& record) {
  const int track = std::max(0, length - 2 * cell);
  const int thumb = track >= kMinimumThumbLength ? RawThumbLength(track, record) : 0;
  const int free = track - thumb;
  const int span = ScrollSpan(record);
  // Pixels of thumb travel map onto positions at span / free. Example: free 180, span 90 and delta
  // 20 move 10; with no free space the thumb cannot move.
  const int moved =
      free > 0 ? static_cast<int>(static_cast<long long>(delta) * span / free) : 0;
  // The upper bound is the last position (span) and the lower bound the record's minimum.
  return std::max(record.minimum, std::min(start_position + moved, span));
}

QRect ScrollSkinCell(int cell, bool horizontal, ScrollPart part, int state) {
  // Columns 0 to 3 serve a vertical bar and 4 to 7 a horizontal one; the row is the state.
  int column = 3;  // either track
  if (part == kPartFirstArrow) column = 0;
  if (part == kPartSecondArrow) column = 1;
  if (part == kPartThumb) column = 2;
  if (horizontal) column += 4;
  return {column * cell, state * cell, cell, cell};
}

// Integer arithmetic: a default of 20 gives 27.
int SkinHeaderHeight(int default_height) { return default_height * 135 / 100; }

HeaderColumn HeaderLeftColumn(int display_order) {
  // Only the leftmost item in display order starts with plain face; every later item starts with a
  // separator.
  return display_order != 0 ? HeaderColumn::kSeparator : HeaderColumn::kFace;
}

HeaderColumn HeaderRightColumn(int display_order, int item_count) {
  // Only the last item in display order ends with the end column.
  return display_order + 1 == item_count ? HeaderColumn::kEnd : HeaderColumn::kFace;
}

}  // namespace rezirezu::app
