#pragma once
// What the writers of one RTF page share while they write it.
#include "writers/rtf/rtf_cell_shading.h"
#include "writers/rtf/rtf_document.h"
#include "writers/rtf/rtf_runs.h"
#include "writers/rtf/rtf_shape_ids.h"

namespace rezirezu::rtf {

// Lives across the pages of one document.
struct RtfDocumentState {
  explicit RtfDocumentState(std::filesystem::path output_path) : document(std::move(output_path)) {}

  CRtfDocument document;
  RtfShapeIds shape_ids;
  // The last block written had two or more columns.
  bool multi_column = false;
};

struct RtfWriteContext {
  RtfDocumentState& state;
  int page_position = 1;  // 1-based among the converted pages
  float page_width = 0;   // points
  float page_height = 0;
  float section_bottom = 0;  // bottom of the block being written
  // Set when a spacer paragraph already holds the space before of the next
  // paragraph group written, which then writes none.
  bool space_before_written = false;
  CRtfRunState run;
  // The page's fills written as cell shading; null when none were planned.
  const CellShadingPlan* cell_shading = nullptr;

  CRtfDocument& document() { return state.document; }
};

}  // namespace rezirezu::rtf
