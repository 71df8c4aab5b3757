#include "paragraphs/paragraph_grouping.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fonts/font_kind.h"
#include "fonts/word_extents.h"
#include "model/rect_helpers.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;
using namespace rezirezu::fonts;

namespace {

const std::u16string kSymbolFamily = u"Symbol";
const std::u16string kWingdingsFamily = u"Wingdings";

// A gap of more than 2.1 text heights between two lines is a paragraph gap.
constexpr float kParagraphGapFactor = 2.1f;
// Left edges, gaps and heights closer than these are the same.
constexpr float kEdgeTolerance = 3.0f;
constexpr float kHeightTolerance = 1.0f;
// Two successive gaps differ when they differ by more than 30% of the
// smaller and by more than 3 points; two line pitches when they differ by
// more than 10% of the larger.
constexpr float kGapChangeShare = 0.3f;
constexpr float kGapChangeMinimum = 3.0f;
constexpr float kPitchChangeShare = 0.1f;
// The fit test: a word fits when it would end within half a point of the
// widest line end so far.
constexpr float kFitSlack = 0.5f;
constexpr float kNoFitYet = 10000.0f;
// Two-line paragraphs: the second line must not sit lower than these
// multiples of the first line's text height.
constexpr float kTwoLinePitchFactor = 1.3f;
constexpr float kTwoLineGapFactor = 2.5f;
// Indented second lines: a symbol bullet's text may start within 0.2 of a
// character width of the second line, a first-line indent of two
// characters within 3 points, and a one-character first word leaves the
// second word within 2 points of the first line's edge.
constexpr float kBulletIndentShare = 0.2f;
constexpr float kSecondWordTolerance = 2.0f;
// A fixed-pitch line ending more than this many blanks short of the
// column's right edge ends its paragraph.
constexpr float kListingShortBlanks = 4.0f;
// A fixed-pitch blank that could not be measured: Courier's, in ems.
constexpr float kFixedPitchBlankShare = 0.6f;

constexpr char16_t kBullet = 0x2022;
constexpr char16_t kLeftDoubleQuote = 0x201C;
constexpr char16_t kMiddleDot = 0x00B7;
constexpr char16_t kEllipsis = 0x2026;
constexpr char16_t kFullwidthColon = 0xFF1A;
constexpr char16_t kFullwidthSemicolon = 0xFF1B;

// A line opening with one of these never continues the line above in the
// scan: bullets, dashes, markup-like characters, leader dots.
bool OpensItem(char16_t c) {
  return c == u'&' || c == u'<' || c == u'>' || c == kBullet || c == u'-' || c == u'.';
}
// A line ending in one of these is not continued by the next line.
bool HoldsLineEnd(char16_t c) {
  return c == kLeftDoubleQuote || c == u'$' || c == u'%' || c == u'&' || c == kMiddleDot;
}
// A line opening with one of these does not continue the line above.
bool RefusesContinuation(char16_t c) {
  return c == kEllipsis || c == kMiddleDot || c == u'$' || c == u'%' || c == kFullwidthColon ||
         c == kFullwidthSemicolon;
}

bool InFamily(const CTextWord* word, const std::u16string& family) {
  return word && word->font.family == family;
}

float BlankWidth(CTextWord& word, const MeasureTextProc& measure) {
  float width = 0;
  GetWordSpaceExtent(word, measure, &width, nullptr);
  return width;
}

struct LineAnalysis {
  bool analysed = false;
  float ratio = 0;
  // Kept per line: whether this line has a tab gap does not depend on
  // which line happened to be analysed last.
  bool has_tab = false;
};

class ParagraphGrouper {
 public:
  ParagraphGrouper(const MeasureTextProc& measure, CTextLine& container, float right_bound,
                   float bottom_limit, StretchedFontList& fonts)
      : measure_(measure),
        container_(container),
        right_(right_bound),
        bottom_(bottom_limit),
        fonts_(fonts) {}

  void Run() {
    for (ElementPtr& child : container_.children) items_.push_back(std::move(child));
    container_.children.clear();
    const size_t n = items_.size();
    heights_.resize(n);
    analysis_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      CTextLine* line = AsLine(items_[i].get());
      heights_[i] = line ? GetLineTextHeight(*line, measure_) : items_[i]->height;
    }

    size_t t = 0;
    while (t < n) {
      Analyse(t);
      size_t u = Scan(t);
      u = TakeNextLine(t, u);
      if (!Standalone(t) && u > t) u = FitTest(t, u);
      u = TwoLineChecks(t, u);
      u = EndAtShortListingLine(t, u);
      MakeParagraph(t, u);
      t = u + 1;
    }
  }

 private:
  // Tables (and anything that is not a text line) always stand alone.
  bool Standalone(size_t i) const {
    return items_[i]->kind != TEXT_ITEM_LINE || AsLine(items_[i].get()) == nullptr;
  }
  CTextLine& Line(size_t i) const { return *AsLine(items_[i].get()); }
  CTextWord* FirstWordOf(size_t i) const { return Standalone(i) ? nullptr : FirstWord(Line(i)); }
  CTextWord* LastWordOf(size_t i) const { return Standalone(i) ? nullptr : LastWord(Line(i)); }
  const CTextBase& Item(size_t i) const { return *items_[i]; }

  void Analyse(size_t i) {
    if (Standalone(i) || analysis_[i].analysed) return;
    bool has_tab = false;
    analysis_[i].ratio = AnalyzeLine(measure_, has_tab, Line(i), 0, fonts_);
    analysis_[i].has_tab = has_tab;
    analysis_[i].analysed = true;
  }

  // Extends the paragraph from line t over the lines whose gaps, edges and
  // heights continue it; returns its last line.
  size_t Scan(size_t t) const {
    const size_t n = items_.size();
    size_t u = t;
    for (size_t j = t; j < n && !Standalone(j); ++j) {
      if (j == t) {
        if (InFamily(FirstWordOf(t), kSymbolFamily)) break;
        continue;
      }
      const size_t p = j - 1;
      const float gap = Item(j).y - Item(p).Bottom();
      if (std::max(heights_[p], heights_[j]) * kParagraphGapFactor < gap) return t;
      if (j >= t + 2 && std::fabs(Item(p).x - Item(j).x) > kEdgeTolerance) break;
      const CTextWord* first = FirstWordOf(j);
      if (OpensItem(FirstChar(first)) || InFamily(first, kWingdingsFamily) ||
          InFamily(first, kSymbolFamily)) {
        break;
      }
      if (j + 1 < n) {
        const float next_gap = Item(j + 1).y - Item(j).Bottom();
        if (j == t + 1 && std::fabs(heights_[t] - heights_[j]) > kHeightTolerance &&
            std::fabs(heights_[j] - heights_[j + 1]) < kHeightTolerance &&
            std::fabs(Item(j).height - Item(j + 1).height) > kHeightTolerance) {
          break;
        }
        const float change = std::fabs(gap - next_gap);
        if (change > kGapChangeShare * std::min(gap, next_gap) && change > kGapChangeMinimum) {
          // The gap changes below line j: j ends the paragraph when the text
          // height changes too, or when both the pitch into j and the pitch
          // out of it change.
          if (std::fabs(heights_[p] - heights_[j]) >= kHeightTolerance ||
              std::fabs(heights_[j] - heights_[j + 1]) >= kHeightTolerance) {
            return j;
          }
          const float pitch_in = Item(j).height + gap;
          const float pitch_out = Item(j + 1).height + next_gap;
          if (std::fabs(pitch_in - pitch_out) / std::max(pitch_in, pitch_out) > kPitchChangeShare) {
            const float above = Item(p).height + gap;
            const float below = Item(j).height + next_gap;
            if (std::fabs(above - below) / std::max(above, below) > kPitchChangeShare) return j;
          }
        }
      }
      u = j;
    }
    return u;
  }

  // A line the scan left alone takes the next line in, for the fit test
  // and the two-line checks to judge.
  size_t TakeNextLine(size_t t, size_t u) const {
    if (u == t && u + 1 < items_.size() && !Standalone(t) && !Standalone(t + 1) &&
        !InFamily(FirstWordOf(t), kSymbolFamily) && !InFamily(FirstWordOf(t + 1), kSymbolFamily)) {
      return t + 1;
    }
    return u;
  }

  // Ends the paragraph where the next line's first word would have fitted
  // at the end of the widest line so far.
  size_t FitTest(size_t t, size_t u) {
    if (analysis_[t].has_tab) return t;
    float widest_end = 0;  // right end of the widest line so far, with its blank
    float nearest_fit = kNoFitYet;  // the smallest fit (below) of the lines so far
    for (size_t j = t; j < u; ++j) {
      if (Standalone(j + 1)) return j;
      CTextLine& next = Line(j + 1);
      CTextWord* last = LastWordOf(j);
      CTextWord* first = FirstWord(next);
      if (!last || !first) return j;
      if (HoldsLineEnd(LastChar(last)) || RefusesContinuation(FirstChar(first))) return j;
      const bool cjk = IsCjkChar(FirstChar(first)) || IsCjkChar(LastChar(last));
      if (first->text.find(kBullet) != std::u16string::npos) u = j;
      float blank = BlankWidth(*last, measure_);
      Analyse(j + 1);
      const float next_ratio = analysis_[j + 1].ratio;
      const float last_end = last->Right();
      if (j == t) {
        widest_end = cjk ? last_end : last_end + blank;
      } else if (Line(j).list_marker) {
        return j - 1;
      }

      float fit = 0;  // where the next line's first word would end here
      if (cjk) {
        float lead = 0;
        if (IsCjkChar(FirstChar(first))) {
          float height = 0;
          if (measure_) {
            measure_(first->text.substr(0, 1), first->font.family, first->font.size,
                     first->font.bold != 0, first->font.italic != 0, &lead, &height);
          }
        } else {
          lead = MeasureLeadingText(measure_, next);
        }
        fit = last_end + next_ratio * lead;
      } else {
        if (last_end + blank > right_) blank = right_ - last_end;
        fit = last_end + blank + next_ratio * MeasureLeadingText(measure_, next);
      }
      if (fit < nearest_fit) {
        nearest_fit = fit;
        if (fit - kFitSlack < widest_end) return std::min(u, j);
      }

      CTextWord* next_last = LastWord(next);
      if (!next_last) return std::min(u, j);
      float trailing = 0;
      if (j + 1 < u && !IsCjkChar(FirstChar(FirstWordOf(j + 2))) &&
          !IsCjkChar(LastChar(next_last))) {
        trailing = BlankWidth(*next_last, measure_);
      }
      const float next_end = next_last->Right();
      if (next_end + trailing > right_) trailing = right_ - next_end;
      if (widest_end < next_end + trailing) {
        widest_end = next_end + trailing;
        if (nearest_fit - kFitSlack < widest_end) return std::min(u, j);
      }
      if (analysis_[j + 1].has_tab) return std::min(u, j + 1);
    }
    return u;
  }

  // A program listing is set line by line in a fixed-pitch face, and its
  // lines end where the code does, far short of the column's edge: such a
  // line ends its paragraph, however the next one would have fitted.
  size_t EndAtShortListingLine(size_t t, size_t u) {
    for (size_t j = t; j < u; ++j) {
      if (Standalone(j)) continue;
      const std::vector<CTextWord*> words = LineWords(Line(j));
      if (words.empty() || !std::all_of(words.begin(), words.end(), [](const CTextWord* word) {
            return FontKindFromName(word->font.family) == FontKind::kFixedPitch;
          })) {
        continue;
      }
      float blank = BlankWidth(*words.back(), measure_);
      if (!(blank > 0)) blank = kFixedPitchBlankShare * words.back()->font.size;
      if (words.back()->Right() + kListingShortBlanks * blank < container_.Right()) return j;
    }
    return u;
  }

  size_t TwoLineChecks(size_t t, size_t u) const {
    if (u == t + 1 && (Standalone(t) || Standalone(u) || LineWords(Line(t)).size() < 2)) u = t;
    if (u > t && Line(u).list_marker) return t;
    if (u != t + 1) return u;
    return TwoLinesStayTogether(t, u) ? u : t;
  }

  // The checks for a paragraph of exactly two lines, t and u = t + 1.
  bool TwoLinesStayTogether(size_t t, size_t u) const {
    const CTextLine& top = Line(t);
    const CTextLine& second = Line(u);
    const float height = heights_[t];
    const float gap = second.y - top.Bottom();
    if (std::fabs(heights_[t] - heights_[u]) > kHeightTolerance &&
        second.y - top.y > kTwoLinePitchFactor * height) {
      return false;
    }
    if (gap > kTwoLineGapFactor * height) return false;
    const float gap_ratio = gap / height;
    float next_gap_ratio = 0;
    if (u + 1 < items_.size()) {
      next_gap_ratio = (Item(u + 1).y - second.Bottom()) / heights_[u];
    } else {
      if (bottom_ < 0) return false;
      next_gap_ratio = (bottom_ - second.Bottom()) / heights_[u];
    }
    if (gap_ratio > next_gap_ratio) return false;

    const std::vector<CTextWord*> top_words = LineWords(top);
    const std::vector<CTextWord*> second_words = LineWords(second);
    if (second_words.empty()) return false;
    const CTextWord& first = *second_words.front();
    if (InFamily(&first, kWingdingsFamily) || FirstChar(&first) == kFullwidthColon ||
        FirstChar(&first) == kFullwidthSemicolon) {
      return false;
    }
    if (std::fabs(top.x - second.x) <= kEdgeTolerance) return true;

    // The second line starts elsewhere: together only for a symbol bullet
    // whose text lines up, or a first-line indent of about two characters.
    if (InFamily(top_words.front(), kWingdingsFamily)) {
      return std::fabs(second.x - top_words[1]->x) <= kBulletIndentShare * CharBox(first, 0).width;
    }
    if (first.text.size() > 1) {
      return std::fabs(CharBox(first, 1).Right() - top.x) <= kEdgeTolerance;
    }
    if (second_words.size() <= 1 || first.blanks_after == -1) return false;
    if (first.blanks_after == 0 &&
        std::fabs(CharBox(*second_words[1], 0).Right() - top.x) < kSecondWordTolerance) {
      return false;
    }
    return true;
  }

  void MakeParagraph(size_t t, size_t u) {
    std::unique_ptr<CTextLine> paragraph;
    if (auto* snapshot = dynamic_cast<CTextLineCopy*>(&container_)) {
      auto copy = std::make_unique<CTextLineCopy>(CTextLine(TEXT_ITEM_PARAGRAPH));
      copy->owns_words = snapshot->owns_words;
      paragraph = std::move(copy);
    } else {
      paragraph = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
    }
    for (size_t i = t; i <= u; ++i) paragraph->children.push_back(std::move(items_[i]));
    ComputeElementBounds(paragraph.get());
    container_.children.push_back(std::move(paragraph));
  }

  const MeasureTextProc& measure_;
  CTextLine& container_;
  const float right_;
  const float bottom_;
  StretchedFontList& fonts_;
  std::vector<ElementPtr> items_;  // the container's children while grouped
  std::vector<float> heights_;     // text height of each
  std::vector<LineAnalysis> analysis_;
};

}  // namespace

void GroupLinesIntoParagraphs(const MeasureTextProc& measure, CTextLine& container,
                              float right_bound, float bottom_limit, StretchedFontList& fonts) {
  ParagraphGrouper(measure, container, right_bound, bottom_limit, fonts).Run();
}

}  // namespace rezirezu::paragraphs
