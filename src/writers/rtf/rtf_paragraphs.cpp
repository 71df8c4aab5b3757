/*
 * Turns paragraph groups of text lines into RTF: FormatOfParagraph gathers a group's spacing,
 * indents and largest font size, ParagraphText writes them as a "\pard" head, and WriteParagraph
 * writes the head, the tab stops, each line's runs and any tables in the group. WriteParagraph
 * reads and clears the context's space_before_written flag on every call, so that flag holds for
 * one paragraph only. Line runs go through the context's shared run state.
 */
#include "writers/rtf/rtf_paragraphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/text_word.h"
#include "writers/common/output_numbers.h"
#include "writers/rtf/rtf_tables.h"
#include "writers/rtf/rtf_text.h"

namespace rezirezu::rtf {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CTextLine;

// "\sl" of one line in a multiple.
constexpr int kSingleLine = 240;

// A zero length writes nothing, so the head carries only the properties that are set; otherwise
// the control word is followed by the length in twips.
void AppendLength(std::string& text, std::string_view word, float points) {
  if (points == 0) return;
  text += word;
  AppendNumber(text, PointsToTwips(points));
}

// After a group's first line: the paragraphs of its later lines have no
// space before and no first-line indent of their own.
std::string LaterLinesText(const ParagraphFormat& format) {
  std::string text;
  if (PointsToTwips(format.space_before) != 0) text += "\\sb0";
  if (PointsToTwips(format.first_line_indent) != 0) text += "\\fi0";
  return text;
}

}  // namespace

// tallest_size is the largest font size among the words of the group's direct child lines; tables
// and other children add nothing, so a group without words keeps 0 and never takes the "at least"
// line spacing.
ParagraphFormat FormatOfParagraph(const CTextLine& group) {
  ParagraphFormat format;
  format.space_before = group.space_before;
  format.space_after = group.space_after;
  format.left_indent = group.left_indent;
  format.right_indent = group.right_indent;
  format.first_line_indent = group.first_line_indent;
  format.line_spacing = group.line_spacing_value;
  format.line_spacing_kind = group.line_spacing_rule;
  for (const nsPDFData::ElementPtr& child : group.children) {
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    if (line == nullptr) continue;
    for (const nsPDFData::ElementPtr& element : line->words) {
      if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get())) {
        format.tallest_size = std::max(format.tallest_size, word->font.size);
      }
    }
  }
  return format;
}

std::string ParagraphText(const ParagraphFormat& format, bool in_table) {
  std::string text = "\\pard";
  if (in_table) text += "\\intbl";
  AppendLength(text, "\\li", format.left_indent);
  AppendLength(text, "\\ri", format.right_indent);
  AppendLength(text, "\\sa", format.space_after);
  AppendLength(text, "\\sb", format.space_before);
  AppendLength(text, "\\fi", format.first_line_indent);
  // The spacing in twips; the exact and other kinds write its magnitude after a literal "-".
  const int spacing = PointsToTwips(format.line_spacing);
  const long long magnitude = std::llabs(static_cast<long long>(spacing));
  switch (format.line_spacing_kind) {
    case nsPDFData::LINE_SPACING_SINGLE:
      break;
    case nsPDFData::LINE_SPACING_EXACT:
      text += "\\sl-";
      AppendNumber(text, magnitude);
      text += "\\slmult0";
      break;
    case nsPDFData::LINE_SPACING_MULTIPLE:
      // Example: a multiple of 192 (0.8 of kSingleLine) with a largest size of 12 points (240
      // twips) gives 192 / 240 * 240 = 192, so "\sl192\slmult0". A zero or negative multiple
      // truncates to 0 or below and is raised to 1.
      if (spacing < kSingleLine && format.tallest_size > 0) {
        const int least = std::max(
            1, TruncateToInt(static_cast<double>(spacing) / kSingleLine *
                             static_cast<double>(PointsToTwips(format.tallest_size))));
        text += "\\sl";
        AppendNumber(text, least);
        text += "\\slmult0";
        break;
      }
      text += "\\sl";
      AppendNumber(text, spacing);
      text += "\\slmult1";
      break;
    default:
      text += "\\sl-";
      AppendNumber(text, magnitude);
      text += "\\slmult1";
      break;
  }
  return text;
}

std::string EmptyParagraphText(const ParagraphFormat& format, bool in_table) {
  return ParagraphText(format, in_table) + "\\par";
}

std::string WriteParagraph(RtfWriteContext& context, bool in_table, bool positioned,
                           const CTextLine& group, bool last_of_column) {
  // The flag is read and cleared before anything else, so it counts for this paragraph only,
  // whichever branch returns.
  const bool space_before_written = context.space_before_written;
  context.space_before_written = false;
  // A line that was never put in a paragraph is a paragraph of its own.
  if (group.kind == nsPDFData::TEXT_ITEM_LINE) {
    std::string text = ParagraphText(ParagraphFormat{}, in_table);
    text += LineTabStopsText({&group});
    text += WriteLineRuns(context.document(), context.run, group);
    // In the column's last group the cell end closes the paragraph, so no "\par" is written here.
    if (!(in_table && last_of_column)) text += "\\par";
    return text;
  }

  // The group's last text line ends the paragraph, even when a table
  // follows it in the group.
  const nsPDFData::CTextBase* last_line = nullptr;
  std::vector<const CTextLine*> lines;
  for (const nsPDFData::ElementPtr& child : group.children) {
    if (child->kind == nsPDFData::TEXT_ITEM_TABLE) continue;
    last_line = child.get();
    if (const auto* line = dynamic_cast<const CTextLine*>(child.get())) lines.push_back(line);
  }
  ParagraphFormat format = FormatOfParagraph(group);
  // Space before that was already written is not written a second time.
  if (space_before_written) format.space_before = 0;
  // Lines that are paragraphs of their own take the group's spacing and
  // first-line indent once (see the header).
  const bool line_paragraphs = in_table && !last_of_column && lines.size() > 1;
  ParagraphFormat first_format = format;
  if (line_paragraphs) first_format.space_after = 0;
  std::string text = ParagraphText(first_format, in_table);
  text += LineTabStopsText(lines);
  std::size_t line_number = 0;
  for (const nsPDFData::ElementPtr& child : group.children) {
    if (child->kind == nsPDFData::TEXT_ITEM_TABLE) {
      // A snapshot of a table has no cells to write.
      if (const nsPDFData::CLogicTable* table = nsPDFData::AsTable(child.get())) {
        // A positioned table goes at its own x and y; otherwise the origin and false are passed.
        text += positioned ? WriteTableBlock(context, *table, true, table->x, table->y)
                           : WriteTableBlock(context, *table, false, 0, 0);
      }
      // Clears the paragraph properties the table block left, before the next line of the group.
      text += "\\pard";
      continue;
    }
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    if (line == nullptr) continue;
    text += WriteLineRuns(context.document(), context.run, *line);
    ++line_number;
    if (in_table) {
      // In a table every line ends its own paragraph, except in the column's last group, where no
      // line writes "\par".
      if (!last_of_column) text += "\\par";
      if (line_paragraphs && line_number < lines.size()) {
        // With two lines both appends happen after the first: "\sb0\fi0" and then "\sa".
        if (line_number == 1) text += LaterLinesText(format);
        if (line_number + 1 == lines.size()) AppendLength(text, "\\sa", format.space_after);
      }
    } else if (child.get() == last_line) {
      text += "\\par";
    }
  }
  return text;
}

}  // namespace rezirezu::rtf
