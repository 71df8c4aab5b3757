#include "pdf/text_decorations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/rect_helpers.h"
#include "model/text_word.h"

namespace rezirezu::pdf {

using namespace nsPDFData;

namespace {

// Underline candidates: a stroke at least this long (points).
constexpr float kMinUnderlineLength = 3.0f;
// ... and at most this thick.
constexpr float kMaxUnderlineHeight = 5.0f;
// A vertical stroke meets an underline candidate's end within this distance.
constexpr float kTouchDistance = 3.0f;
// A vertical stroke: taller than this, and steeper than this many degrees
// from the horizontal (strictly between the two angles).
constexpr float kMinVerticalLength = 3.0f;
constexpr double kVerticalFrom = 80.0, kVerticalTo = 100.0;
// Rectangle outlines: at least this large one way; opposite sides alike and
// sides thin within this tolerance.
constexpr float kMinRectangleExtent = 6.0f;
constexpr float kSideTolerance = 3.0f;
// A decoration may reach this far beyond a line's left edge, and its right
// end this far beyond the line's right edge.
constexpr float kLineLeftSlack = 3.0f;
constexpr float kLineRightSlack = 6.0f;
// Underlines: a line is searched this far below its bottom; the decoration
// lies below this share of the line's height from its top.
constexpr float kBelowLineSlack = 2.0f;
constexpr float kMinDecorationDepth = 0.2f;
// A word is decorated when the line covers more than this share of it.
constexpr float kUnderlineCover = 0.6f;
// Above this share of the word's height a line strikes through; below it
// (and down to kBelowWordSlack under the word) it underlines.
constexpr float kStrikeDepth = 0.6f;
constexpr float kBelowWordSlack = 2.0f;
// Highlights: blocks and lines are searched down to half their height; the
// rectangle and the line overlap vertically by this share of the taller;
// the rectangle covers this share of a word's width and is no more than
// 1 / this share of the word's height.
constexpr float kHighlightSearchDepth = 0.5f;
constexpr float kHighlightLineOverlap = 0.7f;
constexpr float kHighlightCover = 0.8f;
// A fill with every channel at or above this (0..255) is too light to be a
// highlight.
constexpr double kLightFill = 240.0;

CTextLine* AsContainer(const ElementPtr& element) { return dynamic_cast<CTextLine*>(element.get()); }
CTextWord* AsWord(const ElementPtr& element) { return dynamic_cast<CTextWord*>(element.get()); }

bool IsStraightStroke(const CPathSegment& s) {
  return !s.curved && s.stroked && s.stroke_colour.alpha != 0;
}

// Walks the lines of the page that a decoration at the given position may
// belong to, in block, column and line order, with the early stops that the
// y-sorted block list allows.
template <class SkipBlock, class StopBlock, class SkipLine, class StopLine, class Visit>
void ForCandidateLines(CTextPage& page, float x0, float x1, SkipBlock skip_block,
                       StopBlock stop_block, SkipLine skip_line, StopLine stop_line, Visit visit) {
  for (const ElementPtr& block_entry : page.blocks) {
    CTextLine* block = AsContainer(block_entry);
    if (block == nullptr) continue;
    const FloatRect b = block->Rect();
    if (skip_block(b)) continue;
    if (stop_block(b)) break;
    for (const ElementPtr& column_entry : block->children) {
      CTextLine* column = AsContainer(column_entry);
      if (column == nullptr) continue;
      const FloatRect c = column->Rect();
      if (x0 > c.Right()) continue;
      if (x1 < c.x) break;
      for (const ElementPtr& line_entry : column->children) {
        CTextLine* line = AsContainer(line_entry);
        if (line == nullptr) continue;
        const FloatRect l = line->Rect();
        if (skip_line(l)) continue;
        if (stop_line(l)) break;
        visit(*line);
      }
    }
  }
}

// Calls `visit` for each word of `line` whose horizontal extent may meet
// x0..x1.
template <class Visit>
void ForWordsAcross(CTextLine& line, float x0, float x1, Visit visit) {
  for (const ElementPtr& entry : line.words) {
    CTextWord* word = AsWord(entry);
    if (word == nullptr) continue;
    const FloatRect w = word->Rect();
    if (x0 > w.Right()) continue;
    if (x1 < w.x) break;
    visit(*word);
  }
}

// The one segment of a path that is a vertical stroke (a box or cell edge),
// or null.
const CPathSegment* VerticalRuleOf(const CPathObject& path) {
  if (path.filled || path.segments.size() != 1) return nullptr;
  const CPathSegment& v = *path.segments.front();
  if (!IsStraightStroke(v) || !(v.stroke_colour.alpha > 0)) return nullptr;
  const FloatRect r = v.bounds;
  if (!(r.height > kMinVerticalLength && r.height > r.width)) return nullptr;
  const double degrees = std::atan2(static_cast<double>(r.height), static_cast<double>(r.width)) *
                         180.0 / std::numbers::pi;
  if (!(degrees > kVerticalFrom && degrees < kVerticalTo)) return nullptr;
  return &v;
}

// Whether horizontal stroke `s` ends on vertical stroke `v`.
bool Touches(const FloatRect& s, const FloatRect& v) {
  if (!(s.y > v.y - kTouchDistance && s.y < v.Bottom() + kTouchDistance)) return false;
  return std::fabs(s.x - v.x) < kTouchDistance || std::fabs(s.Right() - v.x) < kTouchDistance;
}

// The page's vertical strokes by x, so that each underline candidate looks
// only at those near its two ends (dense drawings have many thousands).
class VerticalRuleIndex {
 public:
  explicit VerticalRuleIndex(const std::vector<std::unique_ptr<CPathObject>>& paths) {
    for (const auto& path : paths) {
      const CPathSegment* v = VerticalRuleOf(*path);
      if (v != nullptr && std::isfinite(v->bounds.x)) rules_.push_back(v->bounds);
    }
    std::sort(rules_.begin(), rules_.end(),
              [](const FloatRect& a, const FloatRect& b) { return a.x < b.x; });
  }

  bool Touches(const FloatRect& s) const {
    return TouchesNear(s, s.x) || TouchesNear(s, s.Right());
  }

 private:
  // Vertical strokes whose x lies near `x`; the window is a little wider
  // than the touch distance and the exact test decides.
  bool TouchesNear(const FloatRect& s, float x) const {
    constexpr float kWindow = kTouchDistance + 1;
    auto it = std::lower_bound(rules_.begin(), rules_.end(), x - kWindow,
                               [](const FloatRect& r, float value) { return r.x < value; });
    for (; it != rules_.end() && it->x <= x + kWindow; ++it) {
      if (pdf::Touches(s, *it)) return true;
    }
    return false;
  }

  std::vector<FloatRect> rules_;
};

bool UnderlineOne(CPathObject& path, CTextPage& page) {
  const CPathSegment& s = *path.segments.front();
  const FloatRect sr = s.bounds;
  const float y = sr.y, x0 = sr.x, x1 = sr.Right();
  bool decorated = false;
  ForCandidateLines(
      page, x0, x1, [&](const FloatRect& b) { return y > b.Bottom() + kBelowLineSlack; },
      [&](const FloatRect& b) { return y < b.y; },
      [&](const FloatRect& l) { return y > l.Bottom() + kBelowLineSlack; },
      [&](const FloatRect& l) { return y < l.y; },
      [&](CTextLine& line) {
        const FloatRect l = line.Rect();
        if (!(y >= l.y + kMinDecorationDepth * l.height && x0 >= l.x - kLineLeftSlack &&
              x1 - kLineRightSlack <= l.Right())) {
          return;
        }
        ForWordsAcross(line, x0, x1, [&](CTextWord& word) {
          const FloatRect w = word.Rect();
          if (!(w.y < y && IntersectRects(sr, w).width > kUnderlineCover * w.width)) return;
          CFontAttr& font = word.font;
          if (y < w.y + kStrikeDepth * w.height) {
            if (font.strike_through) {
              font.strike_through_kind = STRIKE_DOUBLE;
            } else {
              font.strike_through = true;
              font.strike_through_kind = STRIKE_SINGLE;
            }
            decorated = true;
          } else if (y < w.Bottom() + kBelowWordSlack) {
            if (font.underline) {
              font.underline_kind = UNDERLINE_DOUBLE;
            } else {
              font.underline = true;
              font.underline_kind = s.capture_tag != 0 ? UNDERLINE_DASHED : UNDERLINE_SINGLE;
            }
            font.underline_colour = s.stroke_colour;
            decorated = true;
          }
        });
      });
  return decorated;
}

bool HighlightOne(CPathObject& path, CTextPage& page) {
  const FloatRect r = path.bounds;
  const bool light = path.fill_colour.red >= kLightFill && path.fill_colour.green >= kLightFill &&
                     path.fill_colour.blue >= kLightFill;
  bool decorated = false;
  ForCandidateLines(
      page, r.x, r.Right(),
      [&](const FloatRect& b) { return r.y > b.y + kHighlightSearchDepth * b.height; },
      [&](const FloatRect& b) { return r.Bottom() < b.y; },
      [&](const FloatRect& l) { return r.y > l.y + kHighlightSearchDepth * l.height; },
      [&](const FloatRect& l) { return r.Bottom() < l.y; },
      [&](CTextLine& line) {
        const FloatRect l = line.Rect();
        if (!(IntersectRects(r, l).height >= kHighlightLineOverlap * std::max(r.height, l.height) &&
              r.x >= l.x - kLineLeftSlack && r.Right() - kLineRightSlack <= l.Right())) {
          return;
        }
        ForWordsAcross(line, r.x, r.Right(), [&](CTextWord& word) {
          const FloatRect w = word.Rect();
          if (IntersectRects(r, w).width > kHighlightCover * w.width && !light &&
              w.height > kHighlightCover * r.height) {
            word.highlight = true;
            word.highlight_colour = path.fill_colour;
            decorated = true;
          }
        });
      });
  return decorated;
}

}  // namespace

bool HasTouchingVerticalRule(const std::vector<std::unique_ptr<CPathObject>>& paths,
                             const CPathSegment& segment) {
  for (const auto& path : paths) {
    const CPathSegment* v = VerticalRuleOf(*path);
    if (v != nullptr && Touches(segment.bounds, v->bounds)) return true;
  }
  return false;
}

bool IsThinRectanglePath(const CPathObject& path) {
  const size_t n = path.segments.size();
  if (n != 4 && n != 5) return false;
  if (!(path.bounds.width >= kMinRectangleExtent || path.bounds.height >= kMinRectangleExtent)) {
    return false;
  }
  for (size_t i = 0; i < 4; ++i) {
    if (path.segments[i]->curved) return false;
  }
  const FloatRect s0 = path.segments[0]->bounds, s1 = path.segments[1]->bounds;
  const FloatRect s2 = path.segments[2]->bounds, s3 = path.segments[3]->bounds;
  const float t = kSideTolerance;
  if (s0.width > s0.height) {
    return std::fabs(s0.width - s2.width) <= t && std::fabs(s1.height - s3.height) <= t &&
           s0.height <= t && s2.height <= t && s1.width <= t && s3.width <= t &&
           std::fabs(std::fabs(s0.y - s2.y) - s1.height) <= t;
  }
  return std::fabs(s0.height - s2.height) <= t && std::fabs(s1.width - s3.width) <= t &&
         s0.width <= t && s2.width <= t && s1.height <= t && s3.height <= t &&
         std::fabs(std::fabs(s0.x - s2.x) - s1.width) <= t;
}

void CollectDecorationPaths(const CTextPage& page, std::vector<CPathObject*>& underline_candidates,
                            std::vector<CPathObject*>& rectangle_candidates, bool lines_only) {
  const VerticalRuleIndex verticals(page.path_objects);
  for (const auto& path : page.path_objects) {
    if (!path->visible) continue;
    if (path->segments.size() == 1) {
      const CPathSegment& s = *path->segments.front();
      if (IsStraightStroke(s) && s.bounds.width >= kMinUnderlineLength &&
          !verticals.Touches(s.bounds)) {
        underline_candidates.push_back(path.get());
      }
    } else if (!lines_only && path->filled && path->fill_colour.alpha != 0 && !path->clipped &&
               IsThinRectanglePath(*path)) {
      rectangle_candidates.push_back(path.get());
    }
  }
}

void ApplyUnderlines(const std::vector<CPathObject*>& underline_candidates, CTextPage& page) {
  for (CPathObject* path : underline_candidates) {
    if (path->segments.empty() || !(path->bounds.height <= kMaxUnderlineHeight)) continue;
    if (UnderlineOne(*path, page)) path->decoration = true;
  }
}

void ApplyHighlights(const std::vector<CPathObject*>& rectangle_candidates, CTextPage& page) {
  for (CPathObject* path : rectangle_candidates) {
    if (path->clipped) continue;
    if (HighlightOne(*path, page)) path->decoration = true;
  }
}

void ApplyTextDecorations(std::vector<CPathObject*>& rectangle_candidates, CTextPage& page,
                          const std::vector<CPathObject*>& underline_candidates, bool lines_only) {
  SortElementsByY(page.blocks);
  if (!lines_only) {
    std::stable_sort(rectangle_candidates.begin(), rectangle_candidates.end(),
                     [](const CPathObject* a, const CPathObject* b) {
                       return a->bounds.y < b->bounds.y;
                     });
  }
  ApplyUnderlines(underline_candidates, page);
  if (!lines_only) ApplyHighlights(rectangle_candidates, page);
}

}  // namespace rezirezu::pdf
