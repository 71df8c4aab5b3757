// The main window's control states in every situation, as a table.
#include <gtest/gtest.h>

#include "mainwindow/control_states.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using namespace rezirezu::engine;

// Builds a SelectedDocument positionally from the format, whether it is usable, the table
// detection method and the OCR flag. The defaults give a usable document detected by data without
// OCR, and the locked cases pass false as the second argument.
SelectedDocument Doc(OutputFormat format, bool usable = true,
                     TableDetectMethod method = TABLE_DETECT_DATA, bool ocr = false) {
  return {format, usable, method, ocr};
}

// The enabled controls as one string of letters, so a case reads on a line:
// A add, R remove, C clear, V convert, X cancel, F format combo, O OCR
// Option, P Option, S page selection, N page navigation, B folder controls.
std::string Enabled(const ControlStates& s) {
  // Letters are appended in the fixed order of the flags array, so each expected string must list
  // its letters in that order. For example, add, clear, convert and folder give "ACVB".
  std::string out;
  const std::pair<bool, char> flags[] = {
      {s.add, 'A'},    {s.remove, 'R'},         {s.clear, 'C'},          {s.convert, 'V'},
      {s.cancel, 'X'}, {s.format_combo, 'F'},   {s.ocr_option, 'O'},     {s.option, 'P'},
      {s.page_selection, 'S'}, {s.page_navigation, 'N'}, {s.output_folder, 'B'}};
  for (const auto& [on, letter] : flags) {
    if (on) out += letter;
  }
  return out;
}

TEST(ControlStatesTest, EnabledControlsBySituation) {
  struct Case {
    const char* name;
    WindowSituation situation;
    const char* enabled;
  };
  // Each situation is written positionally: the row count, the selected documents, then boolean
  // flags whose meaning the case names give, with the third flag set in every converting case.
  // Read across, a selection of two rows loses S, a locked document in the selection leaves
  // neither S nor N, and mixed formats lose both O and P. While converting, only X and at most N
  // stay enabled.
  const Case cases[] = {
      {"empty list", {0, {}, false, false}, "AB"},
      {"rows, none selected", {2, {}, false, false}, "ACVB"},
      {"docx selected", {1, {Doc(FORMAT_DOCX)}, false, false}, "ARCVFOSNB"},
      {"xlsx selected", {1, {Doc(FORMAT_XLSX)}, false, false}, "ARCVFOPSNB"},
      {"txt selected", {1, {Doc(FORMAT_TXT)}, false, false}, "ARCVFOPSNB"},
      {"epub selected", {1, {Doc(FORMAT_EPUB)}, false, false}, "ARCVFPSNB"},
      {"page images selected", {1, {Doc(FORMAT_JPEG)}, false, false}, "ARCVFPSNB"},
      {"rtf selected", {1, {Doc(FORMAT_RTF)}, false, false}, "ARCVFOSNB"},
      {"doc selected", {1, {Doc(FORMAT_DOC)}, false, false}, "ARCVFOSNB"},
      {"pptx selected", {1, {Doc(FORMAT_PPTX)}, false, false}, "ARCVFOSNB"},
      {"two csv", {3, {Doc(FORMAT_CSV), Doc(FORMAT_CSV)}, false, false}, "ARCVFOPNB"},
      {"two epub", {2, {Doc(FORMAT_EPUB), Doc(FORMAT_EPUB)}, false, false}, "ARCVFPNB"},
      {"mixed formats", {2, {Doc(FORMAT_DOCX), Doc(FORMAT_XLSX)}, false, false}, "ARCVFNB"},
      {"locked without password", {1, {Doc(FORMAT_XLSX, false)}, false, false}, "ARCVFOB"},
      {"locked first of two", {2, {Doc(FORMAT_DOCX, false), Doc(FORMAT_DOCX)}, false, false},
       "ARCVFOB"},
      {"only locked left after removal", {1, {Doc(FORMAT_DOCX)}, false, true}, "ARCFOSNB"},
      {"adding files, docx selected", {2, {Doc(FORMAT_DOCX)}, false, false, true}, "FOSNB"},
      {"adding the first files", {0, {}, false, false, true}, "B"},
      {"converting, docx selected", {2, {Doc(FORMAT_DOCX)}, true, false}, "XN"},
      {"converting, locked selected", {2, {Doc(FORMAT_DOCX, false)}, true, false}, "X"},
      {"converting, none selected", {2, {}, true, false}, "X"},
      {"cancel pressed, docx selected", {2, {Doc(FORMAT_DOCX)}, true, false, false, true}, "N"},
  };
  // Streaming the case name labels which row failed, since every case runs inside this one test.
  for (const Case& c : cases) {
    EXPECT_EQ(Enabled(ComputeControlStates(c.situation)), c.enabled) << c.name;
  }
}

TEST(ControlStatesTest, ShownControlsFollowTheListAndTheBatch) {
  struct Case {
    const char* name;
    WindowSituation situation;
    // The expected flags follow this order: convert shown, cancel shown, progress shown, area
    // tools shown, and range label with rotation hidden.
    bool convert_shown, cancel_shown, progress_shown, tools_shown, hide_extras;
  };
  // Rows together with the busy flag swap Convert for Cancel and show progress. With no rows the
  // busy flag changes nothing, and the range label and rotation are hidden just as in the empty
  // case.
  const Case cases[] = {
      {"empty", {0, {}, false, false}, true, false, false, false, true},
      {"idle", {1, {Doc(FORMAT_DOCX)}, false, false}, true, false, false, true, false},
      {"busy", {1, {Doc(FORMAT_DOCX)}, true, false}, false, true, true, true, false},
      // A stale busy flag without rows shows no batch.
      {"busy flag, empty", {0, {}, true, false}, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    const ControlStates s = ComputeControlStates(c.situation);
    EXPECT_EQ(s.convert_shown, c.convert_shown) << c.name;
    EXPECT_EQ(s.cancel_shown, c.cancel_shown) << c.name;
    EXPECT_EQ(s.progress_shown, c.progress_shown) << c.name;
    EXPECT_EQ(s.area_tools_shown, c.tools_shown) << c.name;
    EXPECT_EQ(s.hide_range_label_and_rotation, c.hide_extras) << c.name;
  }
}

TEST(ControlStatesTest, WhatTheAreaEditorIsTold) {
  struct Case {
    const char* name;
    WindowSituation situation;
    bool table_areas, ocr, read_only;
  };
  // Table areas apply in every case but the data-detected xlsx one. The editor's OCR is on only
  // for the single docx row with OCR, not for page images carrying the flag. The editor is
  // read-only with two selected rows or while converting.
  const Case cases[] = {
      {"docx", {1, {Doc(FORMAT_DOCX)}, false, false}, true, false, false},
      {"xlsx by data", {1, {Doc(FORMAT_XLSX, true, TABLE_DETECT_DATA)}, false, false}, false,
       false, false},
      {"csv by borders", {1, {Doc(FORMAT_CSV, true, TABLE_DETECT_BORDERS)}, false, false}, true,
       false, false},
      {"docx with OCR", {1, {Doc(FORMAT_DOCX, true, TABLE_DETECT_DATA, true)}, false, false},
       true, true, false},
      {"page images with OCR flag", {1, {Doc(FORMAT_JPEG, true, TABLE_DETECT_DATA, true)}, false,
       false}, true, false, false},
      {"two rows with OCR",
       {2, {Doc(FORMAT_DOCX, true, TABLE_DETECT_DATA, true), Doc(FORMAT_DOCX)}, false, false},
       true, false, true},
      {"converting", {1, {Doc(FORMAT_DOCX)}, true, false}, true, false, true},
  };
  for (const Case& c : cases) {
    const ControlStates s = ComputeControlStates(c.situation);
    EXPECT_EQ(s.table_areas_apply, c.table_areas) << c.name;
    EXPECT_EQ(s.area_editor_ocr, c.ocr) << c.name;
    EXPECT_EQ(s.area_editor_read_only, c.read_only) << c.name;
  }
}

}  // namespace
}  // namespace rezirezu::test
