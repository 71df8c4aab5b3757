#pragma once
// Which controls of the main window are enabled and shown, from the window's
// situation alone: the rows, the selected documents and whether a
// conversion runs. Kept free of widgets, so every situation can be checked
// as a table.
//
// While a conversion runs, everything that could change a document or the
// list is disabled: the worker reads the document being converted.
#include <vector>

#include "engine/convert_job.h"

namespace rezirezu::app {

// What the window needs to know of one selected document.
struct SelectedDocument {
  engine::OutputFormat format = engine::FORMAT_DOCX;
  // False for a document that is locked by an open password and has none.
  bool usable = true;
  engine::TableDetectMethod method = engine::TABLE_DETECT_DATA;  // of xlsx and csv
  bool ocr = false;
};

struct WindowSituation {
  int row_count = 0;
  std::vector<SelectedDocument> selected;  // in list order
  bool busy = false;                       // a conversion batch runs
  // A removal left only locked documents without a password.
  bool nothing_to_convert = false;
  bool importing = false;  // files are being added
  // Cancel was pressed and the worker has not stopped yet.
  bool cancelling = false;
};

struct ControlStates {
  // Enabled.
  bool add = false, remove = false, clear = false, convert = false, cancel = false;
  bool format_combo = false;
  bool ocr_option = false, option = false;
  bool page_selection = false;  // the two radios and the range edit
  bool page_navigation = false;  // previous/next page, zoom in/out, page-number edit
  bool output_folder = false;    // Browse and the folder edit
  // Shown.
  bool convert_shown = true, cancel_shown = false, progress_shown = false;
  bool area_tools_shown = false;
  // Hidden while the list is empty: the "Invalid" label and the rotate
  // buttons (otherwise their own logic decides).
  bool hide_range_label_and_rotation = false;
  bool clear_format_selection = false;
  // For the area editor.
  bool table_areas_apply = true;
  bool area_editor_ocr = false;
  bool area_editor_read_only = false;
};

ControlStates ComputeControlStates(const WindowSituation& situation);

// Formats whose options have a dialog ("Option") and formats that can be
// recognised by OCR ("OCR Option").
bool FormatHasOptions(engine::OutputFormat format);
bool FormatTakesOcr(engine::OutputFormat format);

}  // namespace rezirezu::app
