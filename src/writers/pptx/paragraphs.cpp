#include "writers/pptx/paragraphs.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "model/text_word.h"
#include "paragraphs/slide_reader.h"
#include "writers/pptx/emu.h"
#include "writers/pptx/text_runs.h"

namespace rezirezu::pptx {

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;
using writers::XmlWriter;

// Code units from here on (CJK and beyond) end the lead of a line.
constexpr char16_t kFirstEastAsianUnit = 0x2E80;
// Proportional spacing is given as 12 points to a single line.
constexpr float kSingleLinePoints = 12.0f;
constexpr double kSingleSpacingPercent = 100000.0;
// Character spacings at most this large are not measured.
constexpr float kMeasuredSpacingThreshold = 0.04f;
// DrawingML limits.
constexpr int32_t kMaxSpacingPoints = 158400;       // hundredths of a point
constexpr int32_t kMaxSpacingPercent = 13200000;
constexpr int32_t kMaxTextMargin = 51206400;        // EMU
// On a recognised line a gap of at least this many blanks parts columns
// (a table's cells, a label and its value): the next word goes to a tab
// stop at its own place.
constexpr float kColumnGapBlanks = 4.0f;
// The least distance written between the tops of two recognised lines.
constexpr float kLeastLinePitch = 1.0f;

// A paragraph as the writer reads it; a bare line stands in for a
// single-spaced paragraph of one line.
struct ParagraphView {
  bool blank = false;
  bool recognised = false;  // a bare line of a column: gaps come from the words' places
  float space_before = 0;
  int32_t spacing_rule = nsPDFData::LINE_SPACING_SINGLE;
  float spacing_value = kSingleLinePoints;
  float top = 0;  // the top of its room on the page
  std::vector<const CTextLine*> lines;
};

ParagraphView ViewOf(const CTextLine& element) {
  ParagraphView view;
  if (element.kind == nsPDFData::TEXT_ITEM_LINE) {
    view.top = element.y;
    view.lines.push_back(&element);
    return view;
  }
  view.top = element.text_box.y;
  view.blank = element.spacer != 0;
  view.space_before = element.space_before;
  view.spacing_rule = element.line_spacing_rule;
  view.spacing_value = element.line_spacing_value;
  for (const auto& child : element.children) {
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    if (line != nullptr && line->kind == nsPDFData::TEXT_ITEM_LINE) view.lines.push_back(line);
  }
  return view;
}

std::vector<const CTextWord*> WordsOf(const CTextLine& line) {
  std::vector<const CTextWord*> words;
  for (const auto& element : line.words) {
    if (const auto* word = dynamic_cast<const CTextWord*>(element.get())) words.push_back(word);
  }
  return words;
}

// The width of one blank in the word's font; 0 when it cannot be measured.
float BlankWidth(const nsPDFData::MeasureTextProc& measure, const CTextWord& word) {
  float width = 0;
  float height = 0;
  if (!measure || !measure(u" ", word.font.family, word.font.size, word.font.bold,
                           word.font.italic, &width, &height)) {
    return 0;
  }
  return width;
}

// Whether the gap after a recognised word parts two columns.
bool PartsColumns(const nsPDFData::MeasureTextProc& measure, const CTextWord& word,
                  const CTextWord& next) {
  const float blank = BlankWidth(measure, word);
  return blank > 0 && next.x - (word.x + word.width) >= kColumnGapBlanks * blank;
}

// Fonts that measure alike.
bool SameMeasuredFont(const nsPDFData::CFontAttr& a, const nsPDFData::CFontAttr& b) {
  return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.family == b.family;
}

bool SameDecoration(const CTextWord& a, const CTextWord& b) {
  return a.font.strike_through == b.font.strike_through &&
         a.font.strike_through_kind == b.font.strike_through_kind &&
         a.font.underline == b.font.underline && a.font.underline_kind == b.font.underline_kind;
}

void WriteSpacingPoints(XmlWriter& xml, float points) {
  xml.Markup("<a:spcPts val=\"");
  xml.Number(Hundredths(points, 0, kMaxSpacingPoints));
  xml.Markup("\"/>");
}

void WriteEmptyParagraph(XmlWriter& xml, float spacing_value) {
  xml.Indent(5);
  xml.Markup("<a:p>");
  xml.Indent(6);
  // No text, so no tab stops to lose: the indent is named and cannot
  // carry on to the paragraph after it.
  xml.Markup("<a:pPr marL=\"0\" indent=\"0\">");
  xml.Indent(7);
  xml.Markup("<a:lnSpc>");
  xml.Indent(8);
  WriteSpacingPoints(xml, spacing_value);
  xml.Indent(7);
  xml.Markup("</a:lnSpc>");
  xml.Indent(6);
  xml.Markup("</a:pPr>");
  xml.Indent(5);
  xml.Markup("<a:endParaRPr lang=\"en-US\" dirty=\"0\" smtClean=\"0\"/>");
  xml.Indent(4);
  xml.Markup("</a:p>");
}

void WriteLineSpacing(XmlWriter& xml, const ParagraphView& paragraph) {
  xml.Indent(7);
  xml.Markup("<a:lnSpc>");
  xml.Indent(8);
  if (paragraph.spacing_rule == nsPDFData::LINE_SPACING_SINGLE) {
    xml.Markup("<a:spcPct val=\"100000\"/>");
  } else if (paragraph.spacing_rule == nsPDFData::LINE_SPACING_MULTIPLE) {
    const double percent =
        static_cast<double>(paragraph.spacing_value / kSingleLinePoints) * kSingleSpacingPercent;
    xml.Markup("<a:spcPct val=\"");
    xml.Number(std::isnan(percent) ? 0
                                   : static_cast<long long>(std::clamp(
                                         std::trunc(percent), 0.0, double{kMaxSpacingPercent})));
    xml.Markup("\"/>");
  } else {
    WriteSpacingPoints(xml, paragraph.spacing_value);
  }
  xml.Indent(7);
  xml.Markup("</a:lnSpc>");
}

// How far below the top of its room the reader sets a paragraph's first
// line, against the page: what the spacing puts above the line (the slide
// reader's rules 4 and 5), and the reader's baseline the size below the
// top of the line's height where the page has it where the source's face
// put it, for most faces less than the size below the top. The
// paragraph's room is its lines' pitches all the same, so what comes
// after it stands where it would without that room.
LineDrop ReaderLineDrop(const nsPDFData::MeasureTextProc& measure, const ParagraphView& paragraph,
                        float top) {
  if (!measure || paragraph.blank || paragraph.lines.empty()) return {};
  float height = 0;
  const CTextWord* tallest = nullptr;
  const CTextWord* measured = nullptr;
  for (const CTextWord* word : WordsOf(*paragraph.lines.front())) {
    // A line's words mostly share one font: a word in the font of the one
    // measured before it is no taller.
    if (measured != nullptr && SameMeasuredFont(measured->font, word->font)) continue;
    measured = word;
    float width = 0;
    float word_height = 0;
    if (measure(u" ", word->font.family, word->font.size, word->font.bold != 0,
                word->font.italic != 0, &width, &word_height) &&
        word_height > height) {
      height = word_height;
      tallest = word;
    }
  }
  if (!(height > 0)) return {};
  const float reader_ascent = height * paragraphs::slide_reader::kAscentShare;
  LineDrop result;
  result.height = height;
  result.drop = paragraphs::slide_reader::DropAboveLine(
      height, paragraph.spacing_rule == nsPDFData::LINE_SPACING_EXACT, paragraph.spacing_value,
      paragraph.spacing_rule == nsPDFData::LINE_SPACING_MULTIPLE,
      paragraph.spacing_value / kSingleLinePoints);
  // The page's top may stand well above the line's own (the layout gives
  // a paragraph's first line a share of the gap above it).
  const float page_ascent = tallest->baseline - top;
  if (tallest->baseline > 0 && page_ascent > 0) {
    result.drop += reader_ascent - page_ascent;
    result.placed = true;
  }
  return result;
}

// ReaderLineDrop of the first paragraph with text from `from` on; a bare
// line there is single-spaced.
LineDrop NextLineDrop(const nsPDFData::MeasureTextProc& measure,
                      nsPDFData::ElementList::const_iterator from,
                      nsPDFData::ElementList::const_iterator end) {
  for (; from != end; ++from) {
    const auto* element = dynamic_cast<const CTextLine*>(from->get());
    if (element == nullptr) continue;
    if (element->kind == nsPDFData::TEXT_ITEM_LINE) return {};
    if (element->kind != nsPDFData::TEXT_ITEM_PARAGRAPH) continue;
    const ParagraphView paragraph = ViewOf(*element);
    if (!paragraph.blank) return ReaderLineDrop(measure, paragraph, paragraph.top);
  }
  return {};
}

// A blank paragraph between two others: the room between them is taken
// up here where there is some, so that the next one's text (from `next`
// on) needs no space before for it. `offset`: how much higher the reader
// has set what came so far than the page has it.
void TakeUpRoomInBlank(ParagraphContext& context, nsPDFData::ElementList::const_iterator next,
                       nsPDFData::ElementList::const_iterator end, ParagraphView& paragraph,
                       float& offset) {
  const float next_drop = NextLineDrop(context.measure, next, end).MadeUp();
  const float wanted = paragraph.spacing_value - offset - next_drop;
  const float height = std::max(wanted, kLeastLinePitch);
  offset += height - paragraph.spacing_value;
  paragraph.spacing_value = height;
}

// A later paragraph's space before, so that its first line stands where
// it stood: what came before stands `offset` higher, and the reader sets
// the line its LineDrop lower. A recognised line (`after_line`) is already
// placed by its exact spacing.
void PlaceBelowPrevious(ParagraphContext& context, bool after_line, ParagraphView& paragraph,
                        float& offset) {
  const LineDrop drop =
      after_line ? LineDrop{} : ReaderLineDrop(context.measure, paragraph, paragraph.top);
  float wanted = paragraph.space_before - offset - drop.MadeUp();
  // A line spaced wider than single stands lower by what the spacing
  // puts above it; where no space before is left to take away, a
  // paragraph of one line gives up some of that spacing instead, and
  // its room as much (a page number right under a footnote). So does one
  // spaced exactly wider than its line (a line set smaller than its
  // source keeps the source's room), down to the line's own height; its
  // room is counted after it is written.
  const bool exact = paragraph.spacing_rule == nsPDFData::LINE_SPACING_EXACT;
  if (wanted < 0 && drop.placed && paragraph.lines.size() == 1 && drop.height > 0 &&
      (exact || paragraph.spacing_rule == nsPDFData::LINE_SPACING_MULTIPLE)) {
    const float wider =
        exact ? paragraph.spacing_value - drop.height
              : drop.height * (paragraph.spacing_value / kSingleLinePoints - 1.0f);
    const float cut = std::min(-wanted, wider);
    if (cut > 0) {
      paragraph.spacing_value -= exact ? cut : cut / drop.height * kSingleLinePoints;
      wanted += cut;
      if (!exact) offset -= cut;
    }
  }
  const float written = wanted > kSpaceBeforeThreshold ? wanted : 0.0f;
  offset += written - paragraph.space_before;
  paragraph.space_before = written;
}

// Whether the reader, setting the line's words on its own grid, would
// find room after them for the next line's first word and pull it up. It
// may set a line narrower than the face's metrics say (12 pt text, a
// tightened line), so a break its metrics see no need for keeps the word
// down.
bool ReaderHasRoomForLead(paragraphs::SlideReaderWidths& reader, const FloatRect& frame,
                          const CTextLine& line, const CTextLine& next) {
  const std::vector<const CTextWord*> words = WordsOf(line);
  const std::vector<const CTextWord*> next_words = WordsOf(next);
  if (words.empty() || next_words.empty()) return false;
  float end = line.x;
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (words[w]->blanks_after < 0) return false;  // tab stops: placed, not set
    end += reader.Word(*words[w]);
    if (w + 1 < words.size()) end += reader.Blanks(*words[w]);
  }
  const CTextWord& lead = *next_words.front();
  for (const char16_t unit : lead.text) {
    if (unit >= kFirstEastAsianUnit) return false;  // such text breaks anywhere
  }
  return frame.x + frame.width > end + reader.Blank(*words.back()) + reader.Word(lead);
}

// A paragraph's runs as written, and what its properties take from them.
struct ParagraphRuns {
  std::string runs;
  std::vector<float> tab_stops;  // from the frame's left edge, then from the margin
  float first_line_offset = 0;
  float left_margin = 0;
};

// Steps 1 to 3: the runs of every line, with the tab stops they set and
// the breaks that end lines short; the first line's offset and the left
// margin from the lines' places.
void CollectRuns(ParagraphContext& context, const FloatRect& frame,
                 const ParagraphView& paragraph, ParagraphRuns& out) {
  XmlWriter run_xml(out.runs);
  bool east_asian = false;
  bool left_margin_pending = true;
  for (std::size_t l = 0; l < paragraph.lines.size(); ++l) {
    const CTextLine& line = *paragraph.lines[l];
    const std::vector<const CTextWord*> words = WordsOf(line);
    for (std::size_t w = 0; w < words.size(); ++w) {
      const CTextWord& word = *words[w];
      const bool last = w + 1 == words.size();
      if (paragraph.recognised && !last && word.blanks_after > 0 &&
          PartsColumns(context.measure, word, *words[w + 1])) {
        WritePptxTextRun(run_xml, context.relationships, east_asian, word, true);
        out.tab_stops.push_back(words[w + 1]->x - frame.x);
      } else if (word.blanks_after > 0) {
        WritePptxTextRun(run_xml, context.relationships, east_asian, word, false);
        const bool same = !last && SameDecoration(word, *words[w + 1]);
        WritePptxSpaceRun(run_xml, east_asian, same, word);
      } else if (word.blanks_after < 0 && !last) {
        WritePptxTextRun(run_xml, context.relationships, east_asian, word, true);
        out.tab_stops.push_back(words[w + 1]->x - frame.x);
      } else {
        WritePptxTextRun(run_xml, context.relationships, east_asian, word, false);
      }
    }
    if (l + 1 < paragraph.lines.size()) {
      const float lead = MeasureLineLead(context.measure, *paragraph.lines[l + 1]);
      if (frame.x + frame.width > line.x + line.width + lead - kLineBreakSlack ||
          ReaderHasRoomForLead(context.reader, frame, line, *paragraph.lines[l + 1])) {
        run_xml.Indent(6);
        run_xml.Markup("<a:br></a:br>");
      }
    }
    if (l == 0) {
      out.first_line_offset = line.x - frame.x;
    } else if (left_margin_pending) {
      out.left_margin = line.x - frame.x;
      out.first_line_offset -= out.left_margin;
      left_margin_pending = false;
    }
  }
  // A paragraph of one line is placed by its left margin alone: a
  // first-line indent would be one more that a reader could carry over.
  if (left_margin_pending && out.first_line_offset > 0) {
    out.left_margin = out.first_line_offset;
    out.first_line_offset = 0;
  }
}

// Steps 3 and 4: offsets below the threshold go, tab stops count from the
// margin, and a tabbed paragraph whose first line is set in reaches its
// place by a tab run of its own (`lead`) rather than by an indent that
// would lose its stops (the slide reader's rule 6). Whether the indent is
// named.
bool SettleIndents(ParagraphContext& context, const ParagraphView& paragraph, ParagraphRuns& runs,
                   std::string& lead) {
  if (!(std::fabs(runs.first_line_offset) >= kIndentThreshold)) runs.first_line_offset = 0;
  if (!(runs.left_margin >= kIndentThreshold)) runs.left_margin = 0;
  // Tab stops count from the left margin; none can stand left of it.
  std::erase_if(runs.tab_stops, [&](float& stop) {
    stop -= runs.left_margin;
    return !(stop >= 0);
  });
  if (!runs.tab_stops.empty() && runs.first_line_offset > kIndentThreshold) {
    const std::vector<const CTextWord*> words = WordsOf(*paragraph.lines.front());
    if (!words.empty()) {
      CTextWord tab(*words.front());
      tab.text.clear();
      tab.link_kind = nsPDFData::LINK_KIND_NONE;
      tab.link_target.clear();
      XmlWriter lead_xml(lead);
      bool lead_east_asian = false;
      WritePptxTextRun(lead_xml, context.relationships, lead_east_asian, tab, true);
      runs.tab_stops.push_back(runs.first_line_offset);
      std::sort(runs.tab_stops.begin(), runs.tab_stops.end());
      runs.first_line_offset = 0;
    }
  }
  return paragraphs::slide_reader::NameIndent(
      !runs.tab_stops.empty(), std::fabs(runs.first_line_offset) > kIndentThreshold);
}

// Step 5: <a:pPr> with margins, line spacing, space before and tab stops.
void WriteParagraphProperties(XmlWriter& xml, bool first, const ParagraphView& paragraph,
                              const ParagraphRuns& runs, bool write_indent) {
  xml.Indent(6);
  xml.Markup("<a:pPr");
  if (paragraph.lines.size() > 1) xml.Markup(" hangingPunct=\"0\"");
  xml.Markup(" marL=\"");
  xml.Number(PointsToEmuWithin(runs.left_margin, 0, kMaxTextMargin));
  xml.Markup("\"");
  if (write_indent) {
    xml.Markup(" indent=\"");
    xml.Number(PointsToEmuWithin(runs.first_line_offset, -kMaxTextMargin, kMaxTextMargin));
    xml.Markup("\"");
  }
  xml.Markup(">");
  WriteLineSpacing(xml, paragraph);
  if (!first && paragraph.space_before > kSpaceBeforeThreshold) {
    xml.Indent(7);
    xml.Markup("<a:spcBef>");
    xml.Indent(8);
    WriteSpacingPoints(xml, paragraph.space_before);
    xml.Indent(7);
    xml.Markup("</a:spcBef>");
  }
  if (!runs.tab_stops.empty()) {
    xml.Indent(7);
    xml.Markup("<a:tabLst>");
    for (float stop : runs.tab_stops) {
      xml.Indent(8);
      xml.Markup("<a:tab pos=\"");
      xml.Number(PointsToEmu(stop));
      xml.Markup("\" algn=\"l\"/>");
    }
    xml.Indent(7);
    xml.Markup("</a:tabLst>");
  }
  xml.Indent(6);
  xml.Markup("</a:pPr>");
}

void WriteParagraph(XmlWriter& xml, ParagraphContext& context, bool first, const FloatRect& frame,
                    const ParagraphView& paragraph) {
  if (paragraph.blank) {
    WriteEmptyParagraph(xml, paragraph.spacing_value);
    return;
  }
  // The runs go to a buffer of their own: the properties before them
  // depend on what the runs find.
  ParagraphRuns runs;
  CollectRuns(context, frame, paragraph, runs);
  std::string lead;
  const bool write_indent = SettleIndents(context, paragraph, runs, lead);
  xml.Indent(5);
  xml.Markup("<a:p>");
  WriteParagraphProperties(xml, first, paragraph, runs, write_indent);
  xml.Output() += lead;
  xml.Output() += runs.runs;
  xml.Indent(4);
  xml.Markup("</a:p>");
}

}  // namespace

float MeasureLineLead(const nsPDFData::MeasureTextProc& measure, const CTextLine& line) {
  float total = 0;
  std::u16string collected;
  bool stop = false;
  for (const CTextWord* word : WordsOf(line)) {
    bool scanned_whole = true;
    const std::u16string& text = word->text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t unit = text[i];
      if (unit >= kFirstEastAsianUnit) {
        if (collected.empty()) {
          collected += unit;
          // Both halves of a pair, so the measurer gets a whole character.
          if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) collected += text[i + 1];
        }
        stop = true;
        scanned_whole = false;
        break;
      }
      collected += unit;
    }
    if (scanned_whole && word->blanks_after != 0) stop = true;

    float width = 0;
    float height = 0;
    if (!measure || !measure(collected, word->font.family, word->font.size, word->font.bold != 0,
                             word->font.italic != 0, &width, &height)) {
      width = 0;
    }
    if (word->horizontal_scale != 100) {
      width = static_cast<float>(word->horizontal_scale) * width / 100.0f;
    }
    if (std::fabs(word->char_spacing) > kMeasuredSpacingThreshold) {
      width = static_cast<float>(collected.size()) * word->char_spacing + width;
    }
    total += width;
    if (stop) break;
  }
  return total;
}

LineDrop FirstLineDrop(const nsPDFData::MeasureTextProc& measure, const CTextLine& container) {
  if (container.kind == nsPDFData::TEXT_ITEM_LINE) return {};
  for (const auto& child : container.children) {
    const auto* element = dynamic_cast<const CTextLine*>(child.get());
    if (element == nullptr) continue;
    // A bare line first in its box is single-spaced.
    if (element->kind == nsPDFData::TEXT_ITEM_LINE) return {};
    if (element->kind != nsPDFData::TEXT_ITEM_PARAGRAPH) continue;
    const ParagraphView paragraph = ViewOf(*element);
    if (paragraph.blank) continue;  // left out in front of the first text
    return ReaderLineDrop(measure, paragraph, FrameOf(container).y);
  }
  return {};
}

FloatRect FrameOf(const CTextLine& container) {
  const FloatRect& box = container.text_box;
  return box.width <= 0 && box.height <= 0 ? container.Rect() : box;
}

void WritePptxParagraphs(XmlWriter& xml, ParagraphContext& context, const CTextLine& container,
                         bool cell_mode, float raised) {
  const FloatRect frame = FrameOf(container);
  if (container.kind == nsPDFData::TEXT_ITEM_LINE) {
    WriteParagraph(xml, context, !cell_mode, frame, ViewOf(container));
    return;
  }
  bool first = !cell_mode;
  // A recognised line stands as far below the one before it as on the
  // page: its exact line spacing is the distance between their tops, and
  // a reader puts what the spacing has beyond the text above the text.
  const CTextLine* previous_line = nullptr;
  // How much higher the reader has set the room of what came so far than
  // the page has it: the box stands `raised` above its text, and every
  // paragraph's space before takes up what the one before left.
  float offset = -raised;
  const nsPDFData::ElementList& children = container.children;
  for (auto child = children.begin(); child != children.end(); ++child) {
    const auto* element = dynamic_cast<const CTextLine*>(child->get());
    if (element == nullptr || (element->kind != nsPDFData::TEXT_ITEM_PARAGRAPH &&
                               element->kind != nsPDFData::TEXT_ITEM_LINE)) {
      continue;
    }
    ParagraphView paragraph = ViewOf(*element);
    if (first && paragraph.blank) continue;
    // A cell's row keeps the height of the grid only while its text asks
    // no more: a reader grows the row for a line spaced wider than single,
    // and a table of many rows then runs over what lies below it. A line
    // alone has no line after it to keep apart from.
    if (cell_mode && paragraph.lines.size() == 1) {
      paragraph.spacing_rule = nsPDFData::LINE_SPACING_SINGLE;
    }
    bool after_line = false;
    if (element->kind == nsPDFData::TEXT_ITEM_LINE) {
      paragraph.recognised = true;
      after_line = previous_line != nullptr;
      if (after_line) {
        paragraph.spacing_rule = nsPDFData::LINE_SPACING_EXACT;
        paragraph.spacing_value = std::max(element->y - previous_line->y, kLeastLinePitch);
      }
      previous_line = element;
    } else {
      previous_line = nullptr;
    }
    if (!cell_mode && !first && paragraph.blank) {
      TakeUpRoomInBlank(context, std::next(child), children.end(), paragraph, offset);
    } else if (!cell_mode && !first) {
      PlaceBelowPrevious(context, after_line, paragraph, offset);
    }
    WriteParagraph(xml, context, first, frame, paragraph);
    if (!paragraph.blank && first) first = false;
    // An exact pitch may give the paragraph more room than it has on the
    // page (its lines' pitch, the last line's included): what follows
    // makes up for it.
    if (!cell_mode && !paragraph.blank && !after_line &&
        paragraph.spacing_rule == nsPDFData::LINE_SPACING_EXACT &&
        element->kind == nsPDFData::TEXT_ITEM_PARAGRAPH) {
      offset += paragraph.spacing_value * static_cast<float>(paragraph.lines.size()) -
                element->text_box.height;
    }
  }
}

}  // namespace rezirezu::pptx
