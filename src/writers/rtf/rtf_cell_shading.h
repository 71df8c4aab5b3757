#pragma once
// Fills that shade a table's cells, written as the cells' own shading.
//
// A filled rectangle drawn under table cells is a page-anchored shape in the
// RTF file, while the table flows with the text: a reader that lays the
// table out a little lower leaves the colour on the wrong rows. A fill that
// lies within a table and covers whole cells (together at least nine tenths
// of its area) therefore becomes the shading of the cells it covers and is
// not written as a shape; every other shape keeps its page position. A cell
// that already has shading of its own keeps it.
#include <unordered_map>
#include <vector>

#include "model/colour.h"
#include "model/logic_table.h"
#include "model/text_page.h"

namespace rezirezu::rtf {

struct CellShadingPlan {
  std::unordered_map<const nsPDFData::CLogicCell*, nsPDFData::RgbaColor> shading;
  std::vector<bool> absorbed;  // by path index: written as cell shading
};

CellShadingPlan PlanCellShading(const nsPDFData::CTextPage& page);

}  // namespace rezirezu::rtf
