/*
 * Turns a WindowSituation into ControlStates in one pure pass. The empty-list rules return early.
 * Next come the rules for a list with no selection. Last come those that depend on the selected
 * documents, where the topmost selected one decides page navigation, table areas and the area
 * editor.
 */
#include "mainwindow/control_states.h"

#include <algorithm>

namespace rezirezu::app {

using namespace engine;

bool FormatHasOptions(OutputFormat format) {
  return format == FORMAT_XLSX || format == FORMAT_CSV || format == FORMAT_TXT ||
         format == FORMAT_EPUB || format == FORMAT_JPEG;
}

bool FormatTakesOcr(OutputFormat format) {
  return format != FORMAT_EPUB && format != FORMAT_JPEG;
}

ControlStates ComputeControlStates(const WindowSituation& situation) {
  ControlStates states;
  const bool has_rows = situation.row_count > 0;
  // busy counts only while rows exist, so an empty list always shows Convert rather than Cancel.
  const bool busy = has_rows && situation.busy;
  states.area_tools_shown = has_rows;

  // With no rows, only Add (unless files are being added) and the output folder can be used, and
  // the format combo shows nothing.
  if (!has_rows) {
    states.add = !situation.importing;
    states.output_folder = true;
    states.hide_range_label_and_rotation = true;
    states.clear_format_selection = true;
    return states;
  }

  states.convert_shown = !busy;
  states.cancel_shown = busy;
  states.progress_shown = busy;
  // Once pressed, Cancel stays visible but disabled until the worker stops.
  states.cancel = busy && !situation.cancelling;
  // While files are being added, the list is not to be changed or
  // converted until the last of them is in.
  const bool list_locked = busy || situation.importing;
  states.add = !list_locked;
  states.clear = !list_locked;
  states.output_folder = !busy;
  states.convert = !list_locked && !situation.nothing_to_convert;

  const std::vector<SelectedDocument>& selected = situation.selected;
  if (selected.empty()) {
    states.clear_format_selection = true;
    return states;
  }
  states.remove = !list_locked;
  states.format_combo = !busy;

  const SelectedDocument& first = selected.front();
  // Example: an xlsx and a csv document selected together leave OCR Option and Option disabled
  // because their formats differ; two xlsx documents enable Option.
  const bool one_format = std::all_of(selected.begin(), selected.end(), [&](const auto& doc) {
    return doc.format == first.format;
  });
  if (one_format && !busy) {
    states.ocr_option = FormatTakesOcr(first.format);
    states.option = FormatHasOptions(first.format);
  }
  states.page_selection = selected.size() == 1 && !busy;

  // A locked document without a password shows no pages and has nothing to
  // set until it is unlocked.
  states.page_navigation = first.usable;
  // Only Option and page selection are cleared here; OCR Option keeps what the format rule gave
  // it.
  if (!first.usable) {
    states.option = false;
    states.page_selection = false;
  }

  // For xlsx and csv, table areas apply only with border detection; every other format uses them
  // always.
  states.table_areas_apply = (first.format != FORMAT_XLSX && first.format != FORMAT_CSV) ||
                             first.method == TABLE_DETECT_BORDERS;
  states.area_editor_ocr = selected.size() == 1 && first.ocr && first.format != FORMAT_JPEG;
  states.area_editor_read_only = busy || selected.size() > 1;
  return states;
}

}  // namespace rezirezu::app
