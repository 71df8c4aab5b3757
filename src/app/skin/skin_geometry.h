#pragma once
// The arithmetic of the skinned controls, apart from any widget: which
// state image a button shows, how a generic button skin is stretched, how
// much of a progress bar is filled, where a scroll bar's parts lie and which
// part a point hits, and how the list header is made up.
//
// Glossary:
//   strip       a picture holding the four state images of a control side by
//               side, each strip width / 4 wide.
//   cell        one square of the scroll-bar skin (skin width / 9).
//   scroll record  minimum, maximum (last unit), page and position as the bar
//               keeps them; the last position the bar can take is
//               maximum - minimum - page + 1.
#include <QRect>
#include <QSize>
#include <vector>

namespace rezirezu::app {

// State images along a button strip.
inline constexpr int kImageNormal = 0;
inline constexpr int kImagePressed = 1;
inline constexpr int kImageHover = 2;  // also while the owner keeps it checked
inline constexpr int kImageDisabled = 3;
inline constexpr int kStateImageCount = 4;

// Disabled wins over everything, then pressed, then hover or checked.
int HoverButtonImage(bool enabled, bool pressed, bool hover, bool checked);
// Radio images: 0 unchecked, 1 checked, 2 unchecked disabled, 3 checked
// disabled. The pointer does not change them.
int RadioButtonImage(bool enabled, bool checked);
// Image k of a strip of this size, the strip's images side by side.
QRect StripImageRect(QSize strip, int image);

// A piece copied from the generic button skin into a stretched strip.
struct SkinPiece {
  QRect source;
  QRect target;
};
// The generic skin holds four cells of 7 pixels (a 3-pixel left edge, one
// middle column, a 3-pixel right edge). Each becomes one image of
// width x height: the edges copied, the middle column stretched between
// them, all over the full height.
inline constexpr int kSkinCellWidth = 7;
inline constexpr int kSkinEdgeWidth = 3;
std::vector<SkinPiece> StretchSkinPieces(int width, int height, int skin_height);
// A text button is its caption's width plus 16 pixels wide and 23 high.
inline constexpr int kTextButtonPadding = 16;
inline constexpr int kTextButtonHeight = 23;
QSize TextButtonSize(int caption_width);
// Where a caption is drawn on image k of a strip: the image's quarter from
// `text_top` down to the strip's bottom.
QRect CaptionRect(QSize strip, int image, int text_top);

// Pixels of a progress bar of `width` covered by the foreground at
// `position` of minimum..maximum (truncated); 0 for an empty range.
int ProgressFillWidth(int width, int minimum, int maximum, int position);

// The scroll bar's own record. track_position is -1 unless the thumb is
// being dragged.
struct ScrollRecord {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int position = 0;
  int track_position = -1;
};
// The codes of a scroll bar's parts, as sent to the owner.
enum ScrollPart : int {
  kPartNone = -1,
  kPartFirstArrow = 0,
  kPartSecondArrow = 1,
  kPartTrackBefore = 2,
  kPartTrackAfter = 3,
  kPartThumb = 5,
};
inline constexpr int kMinimumThumbLength = 6;
inline constexpr int kThumbEndCap = 3;  // fixed ends of the thumb picture

// The parts along a bar of `length` pixels with cells of `cell` pixels.
struct ScrollBarLayout {
  int track = 0;         // length - 2 cells, at least 0
  int thumb_length = 0;  // 0 when there is no room or nothing to scroll
  int arrow_length = 0;  // a cell, or half the bar when there is no track
  int free = 0;          // track - thumb_length
  int thumb_start = 0;
  int length = 0;
  // The span of a part along the bar: [first, second).
  std::pair<int, int> Span(ScrollPart part) const;
};
ScrollBarLayout LayOutScrollBar(int length, int cell, const ScrollRecord& record);
// The part at `p` pixels along the bar. Unlike the layout, a bar with
// nothing to scroll still has a thumb here (centred).
ScrollPart HitTestScrollBar(int p, int length, int cell, const ScrollRecord& record);
// The position while dragging the thumb `delta` pixels from where the drag
// started at `start_position`, clamped to minimum..last position.
int DragScrollPosition(int start_position, int delta, int length, int cell,
                       const ScrollRecord& record);
// Skin cell of a part in a state (0 normal, 1 hover, 2 pressed).
QRect ScrollSkinCell(int cell, bool horizontal, ScrollPart part, int state);

// The list header is this much taller than the platform's (truncated).
int SkinHeaderHeight(int default_height);
// Which one-pixel column of the header skin goes at an item's edges.
enum class HeaderColumn { kFace, kSeparator, kEnd };
HeaderColumn HeaderLeftColumn(int display_order);
HeaderColumn HeaderRightColumn(int display_order, int item_count);

}  // namespace rezirezu::app
