#pragma once
// The styles of a workbook written by table borders: fonts, fills, borders
// and cell formats, each handed out by index as cells ask for them, equal
// requests getting the same index, and written at the end as the inner text
// of xl/styles.xml. Lists only grow, so an index stays valid for the whole
// document.
//
// Defaults: font 0 Verdana 10; fill 0 none, fill 1 gray125; border 0 no
// border, border 1 a thin black line on every side; cell format 0 left and
// centred with font 0.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/logic_table.h"

namespace rezirezu::sheet {

inline constexpr int32_t kNoBorderId = 0;
inline constexpr int32_t kThinBlackBorderId = 1;
inline constexpr int32_t kNoFillId = 0;
inline constexpr int32_t kGray125FillId = 1;

// Border widths, in points, at which a solid or dash-dot side becomes
// medium and thick.
inline constexpr float kMediumBorderWidth = 0.3f;
inline constexpr float kThickBorderWidth = 0.45f;

// The spreadsheet style of one border side: `code` is the table model's
// side style (0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot).
const char* XlsxBorderStyleName(int32_t code, float width);

struct CXlsxCellFormat {
  int32_t fill_id = 0;
  int32_t border_id = 0;
  std::u16string vertical;    // empty: not written
  std::u16string horizontal;  // empty: not written
  bool wrap = false;
  int32_t font_id = 0;
};

class CXlsxStyleTable {
 public:
  CXlsxStyleTable();

  // Family compared case by case; `size` in whole points.
  int32_t AddFont(const std::u16string& family, int size);
  // kNoFillId when `shown` is exactly 0, whatever the colour; otherwise the
  // fill of the colour (0..255 per component, truncated).
  int32_t AddSolidFill(double red, double green, double blue, double shown);
  // kNoBorderId for a record without a shown side, unless an equal record
  // was added before.
  int32_t AddBorder(const nsPDFData::CellBorderInfo& border);
  int32_t FindOrAddXf(bool wrap, int32_t border_id, int32_t fill_id, const std::u16string& vertical,
                      const std::u16string& horizontal, int32_t font_id);

  // fonts, fills, borders, cellStyleXfs and cellXfs, as one line of UTF-8.
  std::string WriteStylesXml() const;

  int32_t FontCount() const { return static_cast<int32_t>(font_ids_.size()); }

 private:
  using FontKey = std::pair<std::u16string, int>;
  using XfKey = std::tuple<int32_t, int32_t, std::u16string, std::u16string, bool, int32_t>;

  std::map<FontKey, int32_t> font_ids_;
  std::string fonts_text_;
  std::map<std::u16string, int32_t> fill_ids_;
  std::string fills_text_;
  std::vector<nsPDFData::CellBorderInfo> borders_;
  std::string borders_text_;
  std::map<XfKey, int32_t> xf_ids_;
  std::vector<CXlsxCellFormat> cell_formats_;
  std::string cell_formats_text_;
};

}  // namespace rezirezu::sheet
