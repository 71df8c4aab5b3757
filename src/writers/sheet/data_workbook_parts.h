#pragma once
// The parts of a data-structure workbook besides the worksheets: content
// types, application properties, the workbook and its relationships, and
// the styles built from the distinct cell formats. Each is returned as the
// UTF-8 text of the part.
#include <cstdint>
#include <string>
#include <vector>

#include "writers/sheet/cell_format.h"

namespace rezirezu::sheet {

// The worksheets of the workbook: one ("Sheet1") for the whole document,
// or one per converted page, named "Page" + the page's position.
struct WorkbookSheets {
  bool one_sheet = true;
  std::vector<int32_t> page_positions;  // per-page mode, one per worksheet in order

  int32_t Count() const {
    return one_sheet ? 1 : static_cast<int32_t>(page_positions.size());
  }
};

// The style lists of the styles part: number formats, fills and borders
// (each list starting with its fixed entries), and per cell format the
// three indices into them.
struct CollectedStyles {
  struct Entry {
    int32_t number_format = 0;
    int32_t fill = 0;
    int32_t border = 0;
  };
  std::vector<int32_t> number_formats;
  std::vector<CCellFillAttr> fills;
  std::vector<CCellBorderAttr> borders;
  std::vector<Entry> entries;
};

// One entry per style, in order, sharing equal fills and borders.
CollectedStyles CollectCellStyles(const std::vector<CCellFmt>& styles);

std::string ContentTypesXml(const WorkbookSheets& sheets);
std::string AppPropertiesXml(const WorkbookSheets& sheets);
std::string WorkbookRelationshipsXml(const WorkbookSheets& sheets);
std::string WorkbookXml(const WorkbookSheets& sheets);
std::string StylesXml(const std::vector<CCellFmt>& styles);

// "FF" and the colour's red, green and blue as lower-case hexadecimal.
std::u16string ArgbText(const CellColour& colour);

}  // namespace rezirezu::sheet
