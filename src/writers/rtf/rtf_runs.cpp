/*
 * Writes RTF character runs: WordRun builds a run from a word, registering its font and colours
 * with the document, WriteRun turns it into control words, nested groups and text, and
 * WriteLineRuns drives this for each word of a line. A CRtfRunState carries the previous run's
 * format and the 1-based run index across the runs of one line; WriteRun compares each run with
 * that format to decide which groups to close, which control words to write and which groups to
 * open. WriteLineRuns must be the one that ends a line, since its StartLine call clears that state
 * so that the next line begins with every control word written.
 */
#include "writers/rtf/rtf_runs.h"

#include <array>

#include "writers/common/output_numbers.h"
#include "writers/common/reader_letter_spacing.h"
#include "writers/rtf/rtf_text.h"

namespace rezirezu::rtf {

using namespace rezirezu::writers;

namespace {

constexpr float kHalfPointsPerPoint = 2.0f;
constexpr float kQuarterPointsPerPoint = 2.0f;  // twice the halves, as written
constexpr int kExpandFactor = 2;

// The run's groups inside the hyperlink field, from the outside in.
enum Group { kUnderline, kStrike, kHighlight, kGroupCount };

bool HasUnderlineGroup(const CRtfRunFormat& f) {
  return f.underline && f.underline_type >= nsPDFData::UNDERLINE_SINGLE &&
         f.underline_type <= nsPDFData::UNDERLINE_DASHED;
}
bool HasStrikeGroup(const CRtfRunFormat& f) {
  return f.strike &&
         (f.strike_type == nsPDFData::STRIKE_SINGLE || f.strike_type == nsPDFData::STRIKE_DOUBLE);
}

// kGroupCount is no group; it serves only as the loop bound.
bool HasGroup(const CRtfRunFormat& f, Group group) {
  switch (group) {
    case kUnderline:
      return HasUnderlineGroup(f);
    case kStrike:
      return HasStrikeGroup(f);
    case kHighlight:
      return f.highlight;
    case kGroupCount:
      break;
  }
  return false;
}

// True when `next` has the group of `previous` with the same parameters.
bool Continues(const CRtfRunFormat& previous, const CRtfRunFormat& next, Group group) {
  // A group continues only when the next run has it at all, whatever the previous run had.
  if (!HasGroup(next, group)) return false;
  switch (group) {
    case kUnderline:
      return previous.underline_type == next.underline_type &&
             previous.underline_colour == next.underline_colour;
    case kStrike:
      return previous.strike_type == next.strike_type;
    case kHighlight:
      return previous.highlight_colour == next.highlight_colour;
    case kGroupCount:
      break;
  }
  return false;
}

int GroupCount(const CRtfRunFormat& f) {
  int count = 0;
  for (int g = 0; g < kGroupCount; ++g) count += HasGroup(f, static_cast<Group>(g)) ? 1 : 0;
  return count;
}

// Two unlinked runs are never the same link, so a linked run after an unlinked one always opens a
// field.
bool SameLink(const CRtfRunFormat& a, const CRtfRunFormat& b) {
  return a.link && b.link && a.link_target == b.link_target;
}

// Example: spacing 1.3 with scale 90 gives "\charscalex90\expnd4" (2 x trunc(2.6)), then
// "\expndtw" and the twips of 1.3 points. The closing blank ends the last number before the text.
void AppendScaleAndSpacing(std::string& text, float spacing, int scale) {
  text += "\\charscalex";
  AppendNumber(text, scale);
  text += "\\expnd";
  AppendNumber(text, static_cast<long long>(kExpandFactor) *
                         TruncateToInt(static_cast<double>(kQuarterPointsPerPoint) * spacing));
  text += "\\expndtw";
  AppendNumber(text, PointsToTwips(spacing));
  text += ' ';
}

}  // namespace

// Called at the end of every line, so WriteRun treats the next run as the first of a line.
void CRtfRunState::StartLine() {
  previous.reset();
  run_index = 1;
  new_line = true;
}

std::string HyperlinkOpenText(std::string_view target) {
  std::string text = "{\\field {\\fldinst { HYPERLINK ";
  text += target;
  text += " }}{\\fldrslt ";
  return text;
}

std::string StrikeOpenText(int type) {
  if (type == nsPDFData::STRIKE_SINGLE) return "{\\strike ";
  if (type == nsPDFData::STRIKE_DOUBLE) return "{\\striked1 ";
  return {};
}

std::string UnderlineOpenText(int colour_number, int type) {
  std::string text;
  switch (type) {
    case nsPDFData::UNDERLINE_SINGLE:
      text = "{\\ul";
      break;
    case nsPDFData::UNDERLINE_DOUBLE:
      text = "{\\uldb";
      break;
    case nsPDFData::UNDERLINE_DASHED:
      text = "{\\uld";
      break;
    default:
      return {};
  }
  text += "\\ulc";
  AppendNumber(text, colour_number);
  return text;
}

std::string HighlightOpenText(int colour_number) {
  std::string text = "{\\highlight";
  AppendNumber(text, colour_number);
  return text;
}

std::string CharScaleText(float spacing, int scale) {
  std::string text;
  AppendScaleAndSpacing(text, spacing, scale);
  return text;
}

std::string TabStopText(float position) {
  // The negated test also rejects NaN.
  if (!(position > 0)) return {};
  std::string text = "\\tx";
  AppendNumber(text, PointsToTwips(position));
  return text;
}

std::string LineTabStopsText(const std::vector<const nsPDFData::CTextLine*>& lines) {
  std::string text;
  for (const nsPDFData::CTextLine* line : lines) {
    for (const nsPDFData::ElementPtr& element : line->words) {
      if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get())) {
        text += TabStopText(word->tab_position);
      }
    }
  }
  return text;
}

std::string TrailingBlanksText(int count, float spacing, int scale) {
  if (count <= 0) return {};
  std::string text;
  AppendScaleAndSpacing(text, spacing, scale);
  text.append(static_cast<std::size_t>(count), ' ');
  return text;
}

std::string WriteRun(CRtfRunState& state, const CRtfRun& run) {
  const CRtfRunFormat& format = run.format;
  // The first run of a line copies its own format into previous, so the comparisons below find no
  // change; the first flag then forces every control word out.
  if (!state.previous) {
    state.previous = format;
    state.first_run_of_line = true;
  } else {
    state.first_run_of_line = false;
  }
  const CRtfRunFormat& previous = *state.previous;
  const bool first = state.first_run_of_line;

  std::string text;
  // Closing: the previous run's groups that this run does not continue.
  std::array<bool, kGroupCount> open{};
  // Only a run after the first can have groups to close; open records which groups the previous
  // run left open.
  if (!first) {
    for (int g = 0; g < kGroupCount; ++g) open[g] = HasGroup(previous, static_cast<Group>(g));
    // A change of link closes everything: one brace per group inside the field plus the two braces
    // of "{\field" and "{\fldrslt".
    if (previous.link && !SameLink(previous, format)) {
      text.append(2 + static_cast<std::size_t>(GroupCount(previous)), '}');
      open.fill(false);
    } else {
      // Groups nest outward to inward, so the outermost group that does not continue is closed
      // together with every open group inside it. Example: previous underline and strike, next the
      // same strike with a new underline colour: "}}" closes both, and both are opened again
      // below.
      for (int g = 0; g < kGroupCount; ++g) {
        if (!open[g] || Continues(previous, format, static_cast<Group>(g))) continue;
        for (int inner = g; inner < kGroupCount; ++inner) {
          if (open[inner]) text += '}';
          open[inner] = false;
        }
        break;
      }
    }
  }

  // The gap goes after the closing braces and before any control word, so it lies outside the
  // previous run's groups.
  if (run.recognised) text += run.gap_text;
  const std::size_t before_format = text.size();

  // Control words, when changed.
  if (first || format.font != previous.font) {
    text += "\\f";
    AppendNumber(text, format.font);
  }
  if (first || format.size != previous.size) {
    text += "\\fs";
    // "\fs" is in half points: 10.5 points writes "\fs21".
    AppendNumber(text, TruncateToInt(static_cast<double>(format.size) * kHalfPointsPerPoint));
  }
  if (first || format.colour != previous.colour) {
    text += "\\cf";
    // The colour number is the registered index plus one, as are the highlight and underline
    // colours set in WordRun.
    AppendNumber(text, static_cast<long long>(format.colour) + 1);
  }
  // "\b1" only on a change, but "\b0" in every run that is not bold; the same holds for italic
  // below.
  if (format.bold) {
    if (first || !previous.bold) text += "\\b1";
  } else {
    text += "\\b0";
  }
  if (format.italic) {
    if (first || !previous.italic) text += "\\i1";
  } else {
    text += "\\i0";
  }

  // Opening.
  if (format.link && (first || !SameLink(previous, format))) {
    text += HyperlinkOpenText(format.link_target);
  }
  if (HasUnderlineGroup(format) && !open[kUnderline]) {
    text += UnderlineOpenText(format.underline_colour, format.underline_type);
  }
  if (HasStrikeGroup(format) && !open[kStrike]) text += StrikeOpenText(format.strike_type);
  if (format.highlight && !open[kHighlight]) text += HighlightOpenText(format.highlight_colour);

  // Body.
  if (run.recognised) {
    // A blank separates the control words from the text only when any were written after the gap.
    if (text.size() > before_format) text += ' ';
    text += run.text;
  } else {
    // Runs that are not recognised always write their scale and spacing, whose trailing blank ends
    // the control words.
    AppendScaleAndSpacing(text, run.char_spacing, run.char_scale);
    text += run.text;
    if (run.tab_position > 0) text += "\\tab";
    text += TrailingBlanksText(run.trailing_blanks, run.blank_spacing, run.blank_scale);
  }

  // The line's last run closes everything it opened or kept open.
  if (state.run_index == run.word_count || run.word_count == 1) {
    if (format.link) text += "}}";
    text.append(static_cast<std::size_t>(GroupCount(format)), '}');
  }

  state.previous = format;
  ++state.run_index;
  return text;
}

CRtfRun WordRun(CRtfDocument& document, const nsPDFData::CTextWord& word, int word_count) {
  const nsPDFData::CFontAttr& font = word.font;
  CRtfRun run;
  CRtfRunFormat& format = run.format;
  // The document registers the font, then the text, highlight and underline colours, in that
  // order.
  format.font = document.RegisterFont(font.family);
  format.colour = document.RegisterColor(word.colour);
  if (std::optional<std::string> target = HyperlinkFieldTarget(word.link_kind, word.link_target)) {
    format.link = true;
    format.link_target = std::move(*target);
  }
  run.text = EscapeRtfText(word.text);
  format.highlight_colour = document.RegisterColor(word.highlight_colour) + 1;
  format.underline_colour = document.RegisterColor(font.underline_colour) + 1;
  format.size = font.size;
  format.bold = font.bold != 0;
  format.italic = font.italic != 0;
  format.underline = font.underline != 0;
  format.underline_type = font.underline_kind;
  format.strike = font.strike_through != 0;
  format.strike_type = font.strike_through_kind;
  format.highlight = word.highlight != 0;

  run.word_count = word_count;
  run.trailing_blanks = word.blanks_after;
  run.tab_position = word.tab_position;
  const LetterFit letters = LetterFitReadersKeep(word);
  run.char_scale = letters.scale;
  run.blank_scale = word.blank_scale;
  run.char_spacing = letters.spacing;
  run.blank_spacing = word.blank_extra_width;
  return run;
}

std::string WriteWordRun(CRtfDocument& document, CRtfRunState& state,
                         const nsPDFData::CTextWord& word, int word_count) {
  return WriteRun(state, WordRun(document, word, word_count));
}

std::string WriteLineRuns(CRtfDocument& document, CRtfRunState& state,
                          const nsPDFData::CTextLine& line) {
  std::string text;
  // Only words make runs, and the last of them must close the line's groups.
  int word_count = 0;
  for (const nsPDFData::ElementPtr& element : line.words) {
    if (dynamic_cast<const nsPDFData::CTextWord*>(element.get()) != nullptr) ++word_count;
  }
  for (const nsPDFData::ElementPtr& element : line.words) {
    const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get());
    if (word == nullptr) continue;
    text += WriteWordRun(document, state, *word, word_count);
  }
  state.StartLine();
  return text;
}

}  // namespace rezirezu::rtf
