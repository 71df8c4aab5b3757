#include "paragraphs/page_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "fonts/font_stand_ins.h"
#include "fonts/text_measurer.h"
#include "paragraphs/line_spacing_steps.h"
#include "paragraphs/paragraph_grouping_words.h"
#include "paragraphs/slide_reader.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;
using namespace rezirezu::paragraphs::line_spacing;

namespace {

constexpr int32_t kNaturalScale = 100;
// Readers scale text down to 1% at the least; a line is never narrowed
// below half its width, which no face that stands in for another needs.
constexpr int32_t kLeastFitScale = 50;
// A narrowed line keeps this much room before its right edge, so that a
// reader's rounding of the scale or of the glyph advances cannot wrap it.
constexpr float kFitRoom = 0.5f;
// Exact pitches are whole twentieths of a point.
constexpr float kPointSteps = 20.0f;
// A paragraph's multiple of single spacing is held as twelve points to a
// single line.
constexpr float kSingleSpacingPoints = 12.0f;
// A narrowed slide line tightens each letter by at most this share of
// its size: in a monospace face an "a" and an "m" touch at a twelfth.
constexpr float kMostLetterTightening = 1.0f / 16.0f;
// A slide line too wide for that is set smaller by whole half points, to
// three quarters of each word's size at the least: smaller, a word no
// longer reads as part of the text around it (a page number at half its
// size, a side bar of 8 point letters at 4).
constexpr float kSlideSizeStep = 0.5f;
constexpr float kLeastSlideShare = 0.75f;
// How much wider than on the page a slide line may come out in the reader
// before it is narrowed though it fits its box: its last words would stand
// farther than that off their places.
constexpr float kWiderThanPage = 6.0f;
// Slack against the foot of the page: the layout keeps lines a point
// above it.
constexpr float kFootSlack = 1.0f;
// The slide writer draws a text box at least this much wider than its
// column's text.
constexpr float kSlideBoxSlack = 1.0f;
// Text sizes within this many points of one another set lines of about
// one height.
constexpr float kSameSizeSlack = 1.0f;
// Latin letters beyond ASCII (Latin-1 to Latin Extended-B), and CJK with
// Hangul, none of which makes a bullet.
constexpr char16_t kFirstLatinLetter = 0x00C0;
constexpr char16_t kLastLatinLetter = 0x024F;
constexpr char16_t kFirstCjk = 0x2E80;
constexpr char16_t kFirstSurrogate = 0xD800;
// LibreOffice has none of the East Asian faces and sets their Latin text
// in the machine's default sans, not in the CJK stand-in the layout
// measures it by; only their East Asian characters fall back to that
// stand-in. Bold then is the default sans' own bold, wider still.
constexpr char16_t kReaderLatinFamily[] = u"DejaVu Sans";

bool IsTextParagraph(const CTextBase* element) {
  const auto* paragraph = dynamic_cast<const CTextLine*>(element);
  return paragraph && paragraph->kind == TEXT_ITEM_PARAGRAPH && !paragraph->spacer;
}

std::vector<CTextLine*> ParagraphLines(CTextLine& paragraph) {
  std::vector<CTextLine*> lines;
  for (ElementPtr& child : paragraph.children) {
    if (child && child->kind == TEXT_ITEM_LINE) {
      if (CTextLine* line = AsLine(child.get())) lines.push_back(line);
    }
  }
  return lines;
}

size_t CharacterCount(const CTextWord& word) { return word.text.size(); }

// Widths as the reader sets them: a slide's by the presentation reader's
// own grid, any other's by the face's metrics, a run in an East Asian face
// with no East Asian character by the face the reader sets it in.
class ReaderWidths {
 public:
  ReaderWidths(const MeasureTextProc& measure, bool slides)
      : measure_(measure), slides_(slides), slide_(measure) {}
  bool slides() const { return slides_; }
  SlideReaderWidths& slide() { return slide_; }

  // A word's text and one blank, without any spacing.
  float Text(CTextWord& word) { return slides_ ? slide_.Text(word) : Natural(word).text; }
  float Blank(CTextWord& word) { return slides_ ? slide_.Blank(word) : Natural(word).blank; }

  // A word: its characters at their scale, spaced between one another
  // but not after the last.
  float Word(CTextWord& word) {
    if (slides_) return slide_.Word(word);
    const float natural = Natural(word).text;
    const size_t count = CharacterCount(word);
    const float spacing = count > 1 ? static_cast<float>(count - 1) * word.char_spacing : 0.0f;
    return natural * static_cast<float>(word.horizontal_scale) / 100.0f + spacing;
  }

  // The blanks after a word, a run of their own: at their scale, spaced
  // between one another but not after the last.
  float Blanks(CTextWord& word) {
    if (slides_) return slide_.Blanks(word);
    if (word.blanks_after <= 0) return 0;
    const float count = static_cast<float>(word.blanks_after);
    return count * Natural(word).blank * static_cast<float>(word.blank_scale) / 100.0f +
           (count - 1) * word.blank_extra_width;
  }

 private:
  struct Extent {
    float text = 0;
    float blank = 0;
  };

  // The word's text and blank at their natural widths in the reader. The
  // few words the reader sets in another face than the layout are measured
  // once each; all others keep the layout's own cached measurement.
  Extent Natural(CTextWord& word) {
    if (!InReaderLatinFamily(word)) {
      return {MeasuredWidth(word, measure_), BlankWidth(word, measure_)};
    }
    auto [entry, added] = latin_.try_emplace(&word);
    if (added) {
      const bool bold = word.font.bold != 0;
      const bool italic = word.font.italic != 0;
      float height = 0;
      measure_(word.text, kReaderLatinFamily, word.font.size, bold, italic, &entry->second.text,
               &height);
      measure_(u" ", kReaderLatinFamily, word.font.size, bold, italic, &entry->second.blank,
               &height);
    }
    return entry->second;
  }

  // A word in an East Asian face (one whose stand-in is a CJK family)
  // without an East Asian character. Words come in few faces, one after
  // another, so the last face's answer is kept.
  bool InReaderLatinFamily(const CTextWord& word) {
    if (word.font.family != last_family_) {
      last_family_ = word.font.family;
      const auto stand_in = fonts::FindFontStandIn(last_family_);
      last_family_east_asian_ = stand_in && stand_in->find(u"CJK") != std::u16string_view::npos;
    }
    if (!last_family_east_asian_) return false;
    return std::none_of(word.text.begin(), word.text.end(),
                        [](char16_t c) { return c >= kFirstCjk; });
  }

  const MeasureTextProc& measure_;
  bool slides_;
  SlideReaderWidths slide_;
  std::u16string last_family_;
  bool last_family_east_asian_ = false;
  std::unordered_map<const CTextWord*, Extent> latin_;
};

// Where the reader ends the lines of a paragraph in a column. A slide's
// text box spans the column's text, not the column, and its paragraphs
// have no right indent.
float RightEdge(const CTextLine& column, const CTextLine& paragraph, bool slide) {
  if (slide && column.text_box.width > 0) return column.text_box.x + column.text_box.width;
  return column.x + column.width - paragraph.right_indent;
}

// A bullet: one character that is no Latin letter or digit and no CJK
// character (which a tab may follow in a table of terms).
bool IsBullet(const CTextWord& word) {
  if (word.text.size() != 1) return false;
  const char16_t c = word.text.front();
  const bool ascii_letter_or_digit =
      (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  const bool latin_letter = c >= kFirstLatinLetter && c <= kLastLatinLetter;
  const bool cjk = c >= kFirstCjk && c < kFirstSurrogate;
  return c > u' ' && !ascii_letter_or_digit && !latin_letter && !cjk;
}

// A line as the reflow reads it, worked out once per paragraph: the reflow
// asks for a line's start at every word it places.
struct FlowLine {
  CTextLine* line = nullptr;
  // The words that flow: a list item's text, without its marker.
  std::vector<CTextWord*> words;
  // A list item's marker; null on any other line.
  CTextWord* marker = nullptr;
  // Where they start: a list item's text at its tab stop.
  float start = 0;
  // The line opens a list item: its first word a list marker or a bullet,
  // and the only tab of the line the one after it. The reader sets the
  // marker, tabs to the text and flows the text as any other.
  bool opens_item = false;
  // Any other tab holds words at tab stops, which no reflow or narrowing
  // moves.
  bool tabbed = false;
};

FlowLine ReadFlowLine(CTextLine& line) {
  FlowLine flow;
  flow.line = &line;
  flow.words = LineWords(line);
  flow.start = line.x;
  const std::vector<CTextWord*>& words = flow.words;
  size_t tabs = 0;
  for (const CTextWord* word : words) {
    if (word->blanks_after < 0) ++tabs;
  }
  flow.opens_item = words.size() >= 2 && words.front()->blanks_after < 0 && tabs == 1 &&
                    (line.list_marker || IsBullet(*words.front()));
  if (flow.opens_item) {
    flow.marker = flow.words.front();
    flow.words.erase(flow.words.begin());
    flow.start = flow.words.front()->x;
  } else {
    flow.tabbed = tabs > 0;
  }
  return flow;
}

std::vector<FlowLine> FlowLines(CTextLine& paragraph) {
  std::vector<FlowLine> lines;
  for (CTextLine* line : ParagraphLines(paragraph)) lines.push_back(ReadFlowLine(*line));
  return lines;
}

// The room of the paragraph's i-th line as the reader sets it: it starts
// where the page's i-th line's text does, and a line the reader adds where
// the paragraph's last line does.
// From the line's first flowing word to the end of its last, on the page.
float PageWidth(const FlowLine& line) {
  if (line.words.empty()) return 0;
  const CTextWord& last = *line.words.back();
  return last.x + last.width - line.words.front()->x;
}

float LineRoom(const std::vector<FlowLine>& lines, size_t i, float edge) {
  return edge - lines[std::min(i, lines.size() - 1)].start;
}

// Step 1 for lines first to last - 1 of a paragraph, none with a tab: how
// many lines the reader sets their words in.
size_t ReflowedCount(const std::vector<FlowLine>& lines, size_t first, size_t last, float edge,
                     ReaderWidths& widths) {
  size_t count = 0;
  float used = 0;
  float room = LineRoom(lines, first, edge);
  for (size_t i = first; i < last; ++i) {
    for (CTextWord* word : lines[i].words) {
      const float width = widths.Word(*word);
      if (count == 0) {
        count = 1;
      } else if (used > 0 && used + width > room) {
        ++count;
        used = 0;
        room = LineRoom(lines, first + count - 1, edge);
      }
      used += width + widths.Blanks(*word);
    }
  }
  return std::max(count, last - first);
}

// Step 1: how many lines the reader sets the paragraph in. A line with a
// tab keeps its words at their tab stops and ends the reflow before it; a
// line that opens a list item starts a reflow of its own.
size_t ReaderLineCount(const std::vector<FlowLine>& lines, float edge, ReaderWidths& widths) {
  size_t count = 0;
  size_t run_start = 0;
  for (size_t i = 0; i <= lines.size(); ++i) {
    if (i < lines.size() && !lines[i].tabbed && !(i > run_start && lines[i].opens_item)) {
      continue;
    }
    count += ReflowedCount(lines, run_start, i, edge, widths);
    if (i < lines.size() && lines[i].tabbed) {
      ++count;  // the tabbed line itself
      run_start = i + 1;
    } else {
      run_start = i;
    }
  }
  return count;
}

// The paragraph's pitch as the reader sets it.
float ReaderPitch(const CTextLine& paragraph, size_t line_count) {
  if (paragraph.line_spacing_rule == LINE_SPACING_EXACT) return paragraph.line_spacing_value;
  return line_count > 0 ? paragraph.text_box.height / static_cast<float>(line_count) : 0.0f;
}

// What a proportionally spaced paragraph's lines grow by in the reader
// beyond its pitch: a line holding a run in a face whose line height the
// reader takes from a taller stand-in (a bullet in an East Asian face) is
// set that much lower, and so is all below it.
float TallerLinesGrowth(const CTextLine& paragraph, const std::vector<FlowLine>& lines,
                        float pitch) {
  if (paragraph.line_spacing_rule != LINE_SPACING_SINGLE &&
      paragraph.line_spacing_rule != LINE_SPACING_MULTIPLE) {
    return 0;
  }
  const float multiple = paragraph.line_spacing_value / kSingleSpacingPoints;
  float growth = 0;
  const auto height = [](const CTextWord& word) {
    return fonts::StandInLineHeight(word.font.family, word.font.size, word.font.bold != 0,
                                    word.font.italic != 0);
  };
  for (const FlowLine& line : lines) {
    float tallest = line.marker ? height(*line.marker) : 0.0f;
    for (const CTextWord* word : line.words) tallest = std::max(tallest, height(*word));
    growth += std::max(0.0f, tallest * multiple - pitch);
  }
  return growth;
}

// Step 2 for one column: the height its paragraphs grow by in the reader.
float ColumnGrowth(CTextLine& column, ReaderWidths& widths) {
  float growth = 0;
  for (ElementPtr& element : column.children) {
    if (!IsTextParagraph(element.get())) continue;
    CTextLine& paragraph = *AsLine(element.get());
    const std::vector<FlowLine> lines = FlowLines(paragraph);
    if (lines.empty()) continue;
    const size_t reader_lines =
        ReaderLineCount(lines, RightEdge(column, paragraph, widths.slides()), widths);
    const float pitch = ReaderPitch(paragraph, lines.size());
    growth += static_cast<float>(reader_lines - lines.size()) * pitch;
    // Slides set every line at a fixed multiple of its size.
    if (!widths.slides()) growth += TallerLinesGrowth(paragraph, lines, pitch);
  }
  return growth;
}

float BlockGrowth(CTextLine& block, ReaderWidths& widths) {
  float growth = 0;
  for (ElementPtr& entry : block.children) {
    if (CTextLine* column = AsLine(entry.get())) {
      growth = std::max(growth, ColumnGrowth(*column, widths));
    }
  }
  return growth;
}

std::vector<CTextLine*> Blocks(CTextPage& page) {
  std::vector<CTextLine*> blocks;
  for (ElementPtr& entry : page.blocks) {
    CTextLine* block = AsLine(entry.get());
    if (block && block->kind == TEXT_ITEM_BLOCK) blocks.push_back(block);
  }
  return blocks;
}

template <typename Visit>
void ForEachParagraph(CTextPage& page, Visit visit) {
  for (CTextLine* block : Blocks(page)) {
    for (ElementPtr& column_entry : block->children) {
      CTextLine* column = AsLine(column_entry.get());
      if (!column) continue;
      for (ElementPtr& element : column->children) {
        if (IsTextParagraph(element.get())) visit(*column, *AsLine(element.get()));
      }
    }
  }
}

bool LineWraps(const FlowLine& line, float room, ReaderWidths& widths) {
  const std::vector<CTextWord*>& words = line.words;
  float used = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    used += widths.Word(*words[i]);
    if (used > room) return true;
    if (i + 1 < words.size()) used += widths.Blanks(*words[i]);
  }
  return false;
}

// A tabbed line's words after its last tab, which the reader sets from
// that tab's stop (the next word's place) and wraps like any other line's;
// empty when the line ends with its last tab.
FlowLine AfterLastTab(const FlowLine& line) {
  FlowLine tail;
  tail.line = line.line;
  size_t first = line.words.size();
  for (size_t i = 0; i + 1 < line.words.size(); ++i) {
    if (line.words[i]->blanks_after < 0) first = i + 1;
  }
  if (first == line.words.size()) return tail;
  tail.words.assign(line.words.begin() + static_cast<std::ptrdiff_t>(first), line.words.end());
  tail.start = tail.words.front()->x;
  return tail;
}

// Whether the reader still wraps a line that holds words at tab stops,
// which no narrowing moves: the words after its last tab, set from their
// stop, run past the edge of the box the slide writer draws.
bool TabbedLineWraps(const FlowLine& line, float edge, ReaderWidths& widths) {
  const FlowLine tail = AfterLastTab(line);
  return !tail.words.empty() && LineWraps(tail, edge + kSlideBoxSlack - tail.start, widths);
}

// Whether the line holds text of clearly different sizes.
bool MixesSizes(const FlowLine& line) {
  if (line.words.empty()) return false;
  float least = line.words.front()->font.size;
  float most = least;
  for (const CTextWord* word : line.words) {
    least = std::min(least, word->font.size);
    most = std::max(most, word->font.size);
  }
  return most - least > kSameSizeSlack;
}

// Whether a slide paragraph holds a tabbed line of large and small text
// that the reader still wraps: at an exact pitch, the tall text's, each
// part of it gets the whole pitch, and a part of small text is set that
// much lower than at its own height.
bool HoldsMixedLineThatWraps(const CTextLine& column, CTextLine& paragraph,
                             ReaderWidths& widths) {
  const float edge = RightEdge(column, paragraph, true);
  for (const FlowLine& line : FlowLines(paragraph)) {
    if (line.tabbed && MixesSizes(line) && TabbedLineWraps(line, edge, widths)) return true;
  }
  return false;
}

// The baseline of a line's largest text; 0 when not known.
float LineBaseline(const CTextLine& line) {
  const CTextWord* largest = nullptr;
  for (const ElementPtr& element : line.words) {
    const auto* word = dynamic_cast<const CTextWord*>(element.get());
    if (word != nullptr && (largest == nullptr || word->font.size > largest->font.size)) {
      largest = word;
    }
  }
  return largest != nullptr ? largest->baseline : 0.0f;
}

// The distance between a paragraph's lines, of two or more: from the
// first line's baseline to the last one's (their tops where those are not
// known), over the steps between them.
float LinePitch(const std::vector<CTextLine*>& lines) {
  const CTextLine& first = *lines.front();
  const CTextLine& last = *lines.back();
  const float steps = static_cast<float>(lines.size() - 1);
  const float from = LineBaseline(first);
  const float to = LineBaseline(last);
  if (from > 0 && to > 0) return (to - from) / steps;
  return (last.y - first.y) / steps;
}

// Step 3 for one paragraph of a page. `carried` is what the column's
// paragraphs above lost to the pitch's step: cut down to the step one by
// one, a long column of one-line items would come out a twentieth of a
// point shorter per item, its foot points above where it stood. The pitch
// is the paragraph's height over its lines, so that it takes no more room
// than it had.
void SetPagePitch(CTextLine& paragraph, float& carried) {
  if (paragraph.line_spacing_rule == LINE_SPACING_EXACT) return;
  const std::vector<CTextLine*> lines = ParagraphLines(paragraph);
  if (lines.empty()) return;
  const float count = static_cast<float>(lines.size());
  const float wanted = paragraph.text_box.height + carried;
  const float pitch = CutToStep(wanted / count, kPointSteps);
  if (!(pitch > 0)) return;
  for (const CTextLine* line : lines) {
    if (line->max_font_size > pitch) return;  // its glyphs would be clipped
  }
  paragraph.line_spacing_rule = LINE_SPACING_EXACT;
  paragraph.line_spacing_value = pitch;
  carried = std::max(0.0f, wanted - pitch * count);
}

// Step 3 for one paragraph of a slide: the pitch is the distance between
// its lines (their baselines, or tops), so that every line stands where
// it stood (the slide writer makes up for the room the paragraph then
// takes beyond its height); a paragraph of one line has no pitch to keep:
// the presentation reader puts what an exact pitch has beyond the line's
// own height above its text, so the line would stand that much lower (a
// line holding taller words that the reader wraps off it, by their whole
// height).
void SetSlidePitch(CTextLine& paragraph) {
  if (paragraph.line_spacing_rule == LINE_SPACING_EXACT) return;
  const std::vector<CTextLine*> lines = ParagraphLines(paragraph);
  if (lines.size() <= 1) return;
  const float pitch = CutToStep(LinePitch(lines), kPointSteps);
  if (!(pitch > 0)) return;
  for (const CTextLine* line : lines) {
    if (line->max_font_size > pitch) return;  // its glyphs would be clipped
  }
  paragraph.line_spacing_rule = LINE_SPACING_EXACT;
  paragraph.line_spacing_value = pitch;
}

// A line whose words fit at their natural widths but wrap with the
// spacing the source spreads them by (between their characters, in the
// blanks between them): the share of that spread, in twentieths, that
// the reader still sets in `target` points, given to every word. Its
// words stay near their places instead of closing up at its start.
void KeepSpreadThatFits(const std::vector<CTextWord*>& words, float natural, float target) {
  constexpr int kShares = 20;
  const auto width_at = [&](float share) {
    float width = natural;
    for (size_t i = 0; i < words.size(); ++i) {
      const CTextWord& word = *words[i];
      width += SlideReaderWidths::RunSpacing(word.char_spacing * share, word.text.size());
      if (i + 1 < words.size() && word.blanks_after > 0) {
        width += SlideReaderWidths::RunSpacing(word.blank_extra_width * share,
                                               static_cast<size_t>(word.blanks_after));
      }
    }
    return width;
  };
  float share = 0;
  for (int step = kShares - 1; step > 0; --step) {
    const float trial = static_cast<float>(step) / kShares;
    if (width_at(trial) <= target) {
      share = trial;
      break;
    }
  }
  for (CTextWord* word : words) {
    word->char_spacing *= share;
    word->blank_extra_width *= share;
  }
}

// A slide line's words at `shrink` points below their sizes, with the
// tightening that fits them into `target` points: its spacing, and
// whether every word takes it without its letters running together.
struct SlideLineFit {
  float spacing = 0;
  bool fits = false;
};

SlideLineFit FitSlideLineAt(const std::vector<CTextWord*>& words, float target, float shrink,
                            SlideReaderWidths& reader) {
  float natural = 0;
  size_t inner_characters = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const CTextWord& word = *words[i];
    const float size = word.font.size - shrink;
    natural += reader.TextAtSize(word, size);
    if (i + 1 < words.size() && word.blanks_after > 0) {
      natural += static_cast<float>(word.blanks_after) * reader.BlankAtSize(word, size);
    }
    if (CharacterCount(word) > 1) inner_characters += CharacterCount(word) - 1;
  }
  SlideLineFit fit;
  if (natural <= target) {
    fit.fits = true;
    return fit;
  }
  if (inner_characters == 0) return fit;
  // The spacing as the reader takes it: a tightening of the characters
  // but each word's last, in its own coarser unit.
  fit.spacing = SlideReaderWidths::SpacingThatTightens((natural - target) /
                                                       static_cast<float>(inner_characters));
  fit.fits = std::all_of(words.begin(), words.end(), [&](const CTextWord* word) {
    return -SlideReaderWidths::ReaderSpacing(fit.spacing) <=
           (word->font.size - shrink) * kMostLetterTightening;
  });
  return fit;
}

// The least size a slide word is set in by narrowing: three quarters of
// its size rounded up to the hundredth of a point sizes are written in,
// and a quarter hundredth more, so that the writer's cut to hundredths
// lands on it whatever the float's rounding.
float LeastSlideSize(const CTextWord& word) {
  return (std::ceil(word.font.size * kLeastSlideShare * 100.0f) + 0.25f) / 100.0f;
}

// Step 4 on a slide, for a line wider than `target` at its natural
// width: its words tightened by one spacing, spread over the characters
// but each word's last (the reader leaves the spacing out there, so a line
// of short tokens puts it all on its few longer words), and where that
// tightening would run letters together, the line set smaller by whole
// half points first, down to the least that fits. A DrawingML run has no
// text scale to narrow by. A line that fits no size down to three
// quarters of its words' is set at that with the most tightening its
// letters take, and stands out past `target`.
void NarrowSlideLine(const std::vector<CTextWord*>& words, float target,
                     SlideReaderWidths& reader) {
  // The most any word can be set smaller by; a line's words share one
  // shrink, so its smallest word decides.
  float most_shrink = std::numeric_limits<float>::max();
  for (const CTextWord* word : words) {
    most_shrink = std::min(most_shrink, word->font.size - LeastSlideSize(*word));
  }
  float shrink = 0;
  SlideLineFit fit = FitSlideLineAt(words, target, shrink, reader);
  while (!fit.fits && shrink < most_shrink) {
    shrink = std::min(shrink + kSlideSizeStep, most_shrink);
    fit = FitSlideLineAt(words, target, shrink, reader);
  }
  if (!fit.fits) {
    float smallest = std::numeric_limits<float>::max();
    for (const CTextWord* word : words) smallest = std::min(smallest, word->font.size - shrink);
    fit.spacing = std::max(fit.spacing,
                           SlideReaderWidths::SpacingWithin(smallest * kMostLetterTightening));
  }
  for (CTextWord* word : words) {
    if (shrink > 0) {
      word->font.size = std::max(word->font.size - shrink, LeastSlideSize(*word));
      reader.Forget(*word);
    }
    word->char_spacing = fit.spacing;
    word->blank_extra_width = 0;
  }
}

// A line's words at their natural widths, with the blanks between them
// but not the one after the last.
float NaturalWidth(const std::vector<CTextWord*>& words, ReaderWidths& widths) {
  float natural = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    CTextWord& word = *words[i];
    natural += widths.Text(word);
    if (i + 1 < words.size() && word.blanks_after > 0) {
      natural += static_cast<float>(word.blanks_after) * widths.Blank(word);
    }
  }
  return natural;
}

// Step 4 for one line of a page that the reader would wrap: its words at
// one scale that fits its room, with no spacing the reader may leave out.
void NarrowPageLine(const FlowLine& line, float room, ReaderWidths& widths) {
  const std::vector<CTextWord*>& words = line.words;
  if (words.empty()) return;
  const float natural = NaturalWidth(words, widths);
  const float target = room - kFitRoom;
  if (!(natural > 0) || !(target > 0)) return;
  const int32_t scale =
      std::clamp(static_cast<int32_t>(std::floor(100.0f * target / natural)), kLeastFitScale,
                 kNaturalScale);
  for (CTextWord* word : words) {
    word->horizontal_scale = scale;
    word->blank_scale = scale;
    word->char_spacing = 0;
    word->blank_extra_width = 0;
  }
}

// Step 4 for one line of a slide narrowed to `room`: one that fits at its
// natural width keeps what it can of its spread, any other is tightened
// (and set smaller where need be).
void NarrowSlideLineTo(const FlowLine& line, float room, ReaderWidths& widths) {
  const std::vector<CTextWord*>& words = line.words;
  if (words.empty()) return;
  const float natural = NaturalWidth(words, widths);
  const float target = room - kFitRoom;
  if (!(natural > 0) || !(target > 0)) return;
  if (natural <= target) {
    KeepSpreadThatFits(words, natural, target);
    return;
  }
  NarrowSlideLine(words, target, widths.slide());
}

// Step 2 on a slide, where every block stands on its own: a block grows
// past the next block's top or the slide's foot.
bool SlideRunsOver(CTextPage& page, ReaderWidths& widths) {
  const std::vector<CTextLine*> blocks = Blocks(page);
  if (blocks.empty()) return false;
  const float foot = page.height - kFootSlack;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const float limit = i + 1 < blocks.size() ? blocks[i + 1]->y : foot;
    const float growth = BlockGrowth(*blocks[i], widths);
    if (growth > 0 && blocks[i]->Bottom() + growth > limit) return true;
  }
  return false;
}

// Step 2 in flowing output: the growth of all blocks carries the last one
// past the page's foot.
bool PageRunsOver(CTextPage& page, ReaderWidths& widths) {
  const std::vector<CTextLine*> blocks = Blocks(page);
  if (blocks.empty()) return false;
  const float foot = page.height - kFootSlack;
  float growth = 0;
  float bottom = 0;
  for (CTextLine* block : blocks) {
    growth += BlockGrowth(*block, widths);
    bottom = std::max(bottom, block->Bottom());
  }
  return growth > 0 && bottom + growth > foot;
}

// Steps 3 and 4 for a page of flowing output that runs over.
bool FitFlowPage(CTextPage& page, ReaderWidths& widths) {
  if (!PageRunsOver(page, widths)) return false;
  const CTextLine* carrying_column = nullptr;
  float carried = 0;
  ForEachParagraph(page, [&](CTextLine& column, CTextLine& paragraph) {
    if (&column != carrying_column) carried = 0;
    carrying_column = &column;
    SetPagePitch(paragraph, carried);
  });
  if (!PageRunsOver(page, widths)) return true;
  ForEachParagraph(page, [&](CTextLine& column, CTextLine& paragraph) {
    const std::vector<FlowLine> lines = FlowLines(paragraph);
    if (lines.empty()) return;
    const float edge = RightEdge(column, paragraph, false);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].tabbed) continue;
      const float room = LineRoom(lines, i, edge);
      if (LineWraps(lines[i], room, widths)) NarrowPageLine(lines[i], room, widths);
    }
  });
  return true;
}

// How far a slide line, as the reader sets it, runs past `room`; 0 when
// it fits.
float SlideOverflow(const FlowLine& line, float room, ReaderWidths& widths) {
  const std::vector<CTextWord*>& words = line.words;
  float used = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    used += widths.Word(*words[i]);
    if (i + 1 < words.size()) used += widths.Blanks(*words[i]);
  }
  return used > room ? used - room + kFitRoom : 0.0f;
}

// Whether the slide writer's floor on character spacing (the slide
// reader's rule 3) sets one of the line's runs wider than the source does.
bool FloorWidens(const FlowLine& line) {
  return std::any_of(line.words.begin(), line.words.end(), [](const CTextWord* word) {
    const float size = word->font.size;
    return SlideReaderWidths::WrittenSpacing(word->char_spacing, size) > word->char_spacing ||
           (word->blanks_after > 0 &&
            SlideReaderWidths::WrittenSpacing(word->blank_extra_width, size) >
                word->blank_extra_width);
  });
}

// The size of a line's tallest run.
float TallestSize(const CTextLine& line) {
  float tallest = 0;
  for (const CTextWord* word : LineWords(line)) tallest = std::max(tallest, word->font.size);
  return tallest;
}

// The sizes of a paragraph's lines' tallest runs, added up.
float TallestSizes(const std::vector<CTextLine*>& lines) {
  float sum = 0;
  for (const CTextLine* line : lines) sum += TallestSize(*line);
  return sum;
}

// A slide paragraph holding a line set smaller than its source keeps the
// room the reader gave it at its source sizes (`source_sizes`, its lines'
// TallestSizes then): spaced by a proportion of its lines' sizes, it
// would take less, and every line below it would climb (by the drift of
// many such lines, code listings ended 10 to 15 points high). A paragraph
// of one line gets that room as an exact spacing, which keeps it whatever
// the size; one of several lines (not spaced exactly for a line taller
// than their pitch, which that spacing would clip) a proportion larger by
// what its lines lost, so that it ends where it did.
void KeepRoomOfSmallerLines(CTextLine& paragraph, float source_sizes) {
  if (paragraph.line_spacing_rule == LINE_SPACING_EXACT) return;
  const std::vector<CTextLine*> lines = ParagraphLines(paragraph);
  const float sizes = TallestSizes(lines);
  if (lines.empty() || !(sizes > 0) || !(sizes < source_sizes)) return;
  const bool proportional = paragraph.line_spacing_rule == LINE_SPACING_MULTIPLE;
  const float multiple = proportional ? paragraph.line_spacing_value / kSingleSpacingPoints : 1.0f;
  if (lines.size() > 1) {
    paragraph.line_spacing_rule = LINE_SPACING_MULTIPLE;
    paragraph.line_spacing_value = kSingleSpacingPoints * multiple * source_sizes / sizes;
    return;
  }
  const float room = CutToStep(
      slide_reader::LineRoom(source_sizes, false, 0, proportional, multiple), kPointSteps);
  if (!(room > 0)) return;
  paragraph.line_spacing_rule = LINE_SPACING_EXACT;
  paragraph.line_spacing_value = room;
}

// Step 4 for the lines of one slide paragraph whose room ends at `edge`:
// a line the reader wraps is narrowed to its room, one that fits but
// comes out well wider than on the page to its page width. `floored_only`:
// only lines the writer's spacing floor widens (a table cell's, whose
// other lines are left as they are). Returns how far the paragraph's
// widest line still runs past its room.
float NarrowSlideParagraph(CTextLine& paragraph, float edge, bool floored_only,
                           ReaderWidths& widths) {
  const std::vector<FlowLine> lines = FlowLines(paragraph);
  float overflow = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (floored_only && !FloorWidens(lines[i])) continue;
    if (lines[i].tabbed) {
      // Only what follows the last tab can still be narrowed, and not
      // where the line's words differ in size: the reader sets them all
      // on one baseline, so the line cannot stand as on the page however
      // it is narrowed (a running head of small text tabbed to a large
      // title comes out lower, not only wider).
      if (MixesSizes(lines[i])) continue;
      const FlowLine tail = AfterLastTab(lines[i]);
      const float room = edge - tail.start;
      if (!tail.words.empty() && LineWraps(tail, room, widths)) {
        NarrowSlideLineTo(tail, room, widths);
        overflow = std::max(overflow, SlideOverflow(tail, room, widths));
      }
      continue;
    }
    const float room = LineRoom(lines, i, edge);
    if (LineWraps(lines[i], room, widths)) {
      NarrowSlideLineTo(lines[i], room, widths);
      overflow = std::max(overflow, SlideOverflow(lines[i], room, widths));
    } else {
      // A line that fits but comes out well wider than on the page (the
      // spacing the source sets after each word's last letter, which the
      // reader leaves out, tightened it) carries its words off their
      // places: it is narrowed to its width on the page.
      const float width = PageWidth(lines[i]);
      if (width > 0 && LineWraps(lines[i], width + kWiderThanPage, widths)) {
        NarrowSlideLineTo(lines[i], width, widths);
      }
    }
  }
  return overflow;
}

// Step 4 for a slide's text box, a column: its paragraphs' lines narrowed,
// each paragraph holding a line set smaller given the room its source
// size had, and the box widened by what its widest line still runs past
// it, as far as the slide's right edge (the reader would wrap the line,
// moving every line below down a line).
void NarrowSlideColumn(CTextLine& column, float slide_width, ReaderWidths& widths) {
  float overflow = 0;
  for (ElementPtr& element : column.children) {
    if (!IsTextParagraph(element.get())) continue;
    CTextLine& paragraph = *AsLine(element.get());
    const float source_sizes = TallestSizes(ParagraphLines(paragraph));
    const float edge = RightEdge(column, paragraph, true);
    overflow = std::max(overflow, NarrowSlideParagraph(paragraph, edge, false, widths));
    KeepRoomOfSmallerLines(paragraph, source_sizes);
  }
  if (overflow > 0 && column.text_box.width > 0) {
    const float most = slide_width - kSlideBoxSlack - column.text_box.x - column.text_box.width;
    column.text_box.width += std::clamp(overflow, 0.0f, std::max(most, 0.0f));
  }
}

// Steps 3 and 4 for a slide, every one of which is fitted.
void FitSlide(CTextPage& page, ReaderWidths& widths) {
  // A slide's paragraphs all get exact pitches: the presentation reader
  // sets a proportional spacing against a line height of its own, cut to
  // a whole percent, so its lines drift off theirs a little at each line.
  ForEachParagraph(page, [&](CTextLine& column, CTextLine& paragraph) {
    // A running head of small text, say, beside a large title that the
    // reader wraps away from it keeps the spacing of its own height.
    if (HoldsMixedLineThatWraps(column, paragraph, widths)) return;
    SetSlidePitch(paragraph);
  });
  // Every text box stands where its text stood: a line the reader wraps
  // moves all below it down a line, over whatever lies there, even when
  // the box has room to grow. So a slide's wrapping lines are narrowed
  // whether or not a block runs over.
  for (CTextLine* block : Blocks(page)) {
    for (ElementPtr& entry : block->children) {
      if (CTextLine* column = AsLine(entry.get())) NarrowSlideColumn(*column, page.width, widths);
    }
  }
}

}  // namespace

bool PageRunsOverInReader(CTextPage& page, const ParagraphAssembly& assembly) {
  ReaderWidths widths(assembly.measure, assembly.powerpoint_output);
  return assembly.powerpoint_output ? SlideRunsOver(page, widths) : PageRunsOver(page, widths);
}

void FitSlideTableToReader(CLogicTable& table, const ParagraphAssembly& assembly) {
  ReaderWidths widths(assembly.measure, true);
  for (const std::unique_ptr<CLogicCell>& cell : table.cells) {
    CTextLine* content = cell ? AsLine(cell->content.get()) : nullptr;
    if (content == nullptr) continue;
    for (ElementPtr& element : content->children) {
      if (!IsTextParagraph(element.get())) continue;
      CTextLine& paragraph = *AsLine(element.get());
      NarrowSlideParagraph(paragraph, RightEdge(*content, paragraph, true), true, widths);
    }
  }
}

bool FitPageToReader(CTextPage& page, const ParagraphAssembly& assembly) {
  ReaderWidths widths(assembly.measure, assembly.powerpoint_output);
  if (!assembly.powerpoint_output) return FitFlowPage(page, widths);
  FitSlide(page, widths);
  return true;
}

}  // namespace rezirezu::paragraphs
