#pragma once
// Character runs: one per word, with its font, size, colour, bold and
// italic, nested groups for hyperlink, underline, strike-through and
// highlight, and the word's scale, spacing, tab and trailing blanks.
//
// Within a line each run is compared with the one before it: control words
// are written only when they change (except "\b0" and "\i0", written in
// every run that is not bold or italic), and a group stays open while the
// next run has it with the same parameters. Groups nest from the outside
// in: hyperlink field, underline, strike, highlight. A line starts afresh
// and closes all its groups in its last run, so no group spans two lines.
#include <optional>
#include <string>
#include <vector>

#include "model/text_line.h"
#include "model/text_word.h"
#include "writers/rtf/rtf_document.h"

namespace rezirezu::rtf {

// The format of a run, as the next run of the line compares with it.
struct CRtfRunFormat {
  int font = 0;
  std::string link_target;  // the field's quoted argument; empty when not linked
  float size = 0;
  int colour = 0;
  bool bold = false;
  bool italic = false;
  bool strike = false;
  bool link = false;
  bool underline = false;
  int strike_type = 0;
  int underline_type = 0;
  int underline_colour = 0;
  bool highlight = false;
  int highlight_colour = 0;
};

// The writer's run state while one page is written.
struct CRtfRunState {
  std::optional<CRtfRunFormat> previous;  // the previous run of the line
  int run_index = 1;                      // 1-based number of the next run of the line
  bool first_run_of_line = false;
  bool new_line = true;
  // Read by the writer of recognised pages.
  float end_of_previous_word = -1.0f;
  bool pending_space_before = false;
  float pending_space_value = 0;
  // Recognised pages: the tab stops (twips) of the line written last, which
  // its paragraph head takes.
  std::vector<int> line_tab_stops;

  // The state at the start of the next line.
  void StartLine();
};

// Everything one run writes besides its format.
struct CRtfRun {
  CRtfRunFormat format;
  std::string text;    // escaped
  int word_count = 0;  // words of the run's line
  int trailing_blanks = 0;
  float tab_position = 0;
  int char_scale = 100;
  int blank_scale = 100;
  float char_spacing = 0;
  float blank_spacing = 0;
  // Recognised pages: the blanks or tab that place the word, written after
  // the previous run's groups close; the run then writes no scale, spacing,
  // tab or trailing blanks of its own, and a blank separates its control
  // words from its text.
  bool recognised = false;
  std::string gap_text;
};

// "{\field {\fldinst { HYPERLINK " target " }}{\fldrslt ", target being
// the quoted argument of HyperlinkFieldTarget.
std::string HyperlinkOpenText(std::string_view target);
// Type 1 "{\strike ", type 2 "{\striked1 ", otherwise nothing.
std::string StrikeOpenText(int type);
// "{\ul", "{\uldb" or "{\uld" by type 1, 2, 3, then "\ulc" N; otherwise
// nothing.
std::string UnderlineOpenText(int colour_number, int type);
std::string HighlightOpenText(int colour_number);
// "\charscalex" c "\expnd" 2 x trunc(2 s) "\expndtw" twips(s) " ".
std::string CharScaleText(float spacing, int scale);
// "\tx" twips(p) for p above 0, otherwise nothing. Readers take a tab
// stop only among the paragraph's properties, before its text, so the stops
// go into the paragraph head and the run writes only its "\tab".
std::string TabStopText(float position);

// The tab stops of the words of these lines, in the order of the lines,
// as the paragraph head writes them.
std::string LineTabStopsText(const std::vector<const nsPDFData::CTextLine*>& lines);
// For n above 0: the scale and spacing of CharScaleText and n blanks.
std::string TrailingBlanksText(int count, float spacing, int scale);

// One run; updates the state (previous format, run index).
std::string WriteRun(CRtfRunState& state, const CRtfRun& run);

// The run of a word of a line of `word_count` words: its format, with the
// font and the text, highlight and underline colours registered (in that
// order), and its text and spacing.
CRtfRun WordRun(CRtfDocument& document, const nsPDFData::CTextWord& word, int word_count);

// The run of one word of a line of `word_count` words, registering its
// font and its text, highlight and underline colours (in that order).
std::string WriteWordRun(CRtfDocument& document, CRtfRunState& state,
                         const nsPDFData::CTextWord& word, int word_count);

// The runs of one line; the state then starts the next line.
std::string WriteLineRuns(CRtfDocument& document, CRtfRunState& state,
                          const nsPDFData::CTextLine& line);

}  // namespace rezirezu::rtf
