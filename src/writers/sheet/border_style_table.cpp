/*
 * Builds the styles part of an xlsx workbook: fonts, fills, borders and cell formats. Each kind is
 * deduplicated through a key map or a search, and its XML is appended at the moment it is added,
 * so an id is always its position in that list. The constructor seeds the defaults: Verdana 10,
 * the none and gray125 fills, an empty border, a thin black border, and one cell format. The Add
 * functions return ids, and FindOrAddXf combines them into a cell-format id. WriteStylesXml emits
 * each list with its count.
 */
#include "writers/sheet/border_style_table.h"

#include <cmath>

#include "writers/common/xml_builders.h"
#include "writers/common/xml_writer.h"
#include "writers/sheet/cell_format.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CellBorderInfo;
using nsPDFData::RgbaColor;
using writers::XmlWriter;

// These keys hold the fill map's entries for fills 0 and 1, so a hex colour key can never collide
// with them.
constexpr char16_t kNoFillKey[] = u"none";
constexpr char16_t kGray125Key[] = u"gray125";
// An alpha of 255 marks a border side as shown; WriteSide leaves a side with an alpha of 0 empty.
constexpr double kShownSide = 255.0;
constexpr float kDefaultBorderWidth = 0.2f;

bool SameColour(const RgbaColor& a, const RgbaColor& b) {
  const double first[4] = {a.red, a.green, a.blue, a.alpha};
  const double second[4] = {b.red, b.green, b.blue, b.alpha};
  return EqualFourDoubles(first, second);
}

// Widths are compared exactly, so widths that differ by any amount make separate border records.
bool SameBorder(const CellBorderInfo& a, const CellBorderInfo& b) {
  return SameColour(a.left_color, b.left_color) && SameColour(a.right_color, b.right_color) &&
         SameColour(a.top_color, b.top_color) && SameColour(a.bottom_color, b.bottom_color) &&
         a.left_style == b.left_style && a.right_style == b.right_style &&
         a.top_style == b.top_style && a.bottom_style == b.bottom_style &&
         a.left_width == b.left_width && a.right_width == b.right_width &&
         a.top_width == b.top_width && a.bottom_width == b.bottom_width;
}

// The constructor stores this as record 1 next to its thin-black XML, so a requested border equal
// to it reuses record 1 instead of adding a copy.
CellBorderInfo ThinBlackBorder() {
  CellBorderInfo border;
  for (RgbaColor* side : {&border.left_color, &border.right_color, &border.top_color,
                          &border.bottom_color}) {
    side->alpha = kShownSide;
  }
  border.left_width = kDefaultBorderWidth;
  border.right_width = kDefaultBorderWidth;
  border.top_width = kDefaultBorderWidth;
  return border;
}

// Fills use this key too, so two fills that round to the same hex share one id.
std::u16string ColourKey(double red, double green, double blue) {
  return FloatRgbToHex(static_cast<float>(red), static_cast<float>(green),
                       static_cast<float>(blue));
}

// A side with an alpha of 0 is written as the empty element. Any other side gets a style name from
// its code and width, and a colour that is "FF" followed by its RGB hex.
void WriteSide(XmlWriter& xml, writers::XmlLiteral empty, writers::XmlLiteral start,
               writers::XmlLiteral end, const RgbaColor& colour, int32_t style, float width) {
  if (static_cast<float>(colour.alpha) == 0.0f) {
    xml.Markup(empty);
    return;
  }
  xml.Markup(start);
  xml.Markup(" style=\"");
  xml.AttributeValue(std::string_view(XlsxBorderStyleName(style, width)));
  xml.Markup("\"><color rgb=\"FF");
  xml.AttributeValue(ColourKey(colour.red, colour.green, colour.blue));
  xml.Markup("\"/>");
  xml.Markup(end);
}

}  // namespace

// Width picks the weight: below kMediumBorderWidth is thin, below kThickBorderWidth is medium, and
// anything else is thick. Example: code 3 at a thick width gives mediumDashDot, since dash-dot
// styles have only two weights. A NaN width fails both tests, so code 0 gives "thick", and unknown
// codes give "thin".
const char* XlsxBorderStyleName(int32_t code, float width) {
  const bool thin = width < kMediumBorderWidth;
  const bool medium = !thin && width < kThickBorderWidth;
  switch (code) {
    case 0: return thin ? "thin" : medium ? "medium" : "thick";
    case 1: return "dashed";
    case 2: return "dotted";
    case 3: return thin ? "dashDot" : "mediumDashDot";
    case 4: return thin ? "dashDotDot" : "mediumDashDotDot";
    default: return "thin";
  }
}

// The defaults are added in a fixed order, so their ids are their positions: font 0, fills 0 and
// 1, borders 0 and 1, and cell format 0.
CXlsxStyleTable::CXlsxStyleTable() {
  AddFont(u"Verdana", 10);
  fill_ids_[kNoFillKey] = 0;
  fill_ids_[kGray125Key] = 1;
  fills_text_ =
      "<fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill>";
  borders_.push_back(CellBorderInfo{});
  borders_text_ = "<border><left/><right/><top/><bottom/></border>";
  borders_.push_back(ThinBlackBorder());
  borders_text_ +=
      "<border><left style=\"thin\"><color rgb=\"FF000000\"/></left>"
      "<right style=\"thin\"><color rgb=\"FF000000\"/></right>"
      "<top style=\"thin\"><color rgb=\"FF000000\"/></top>"
      "<bottom style=\"thin\"><color rgb=\"FF000000\"/></bottom></border>";
  FindOrAddXf(false, kNoBorderId, kNoFillId, u"center", u"left", 0);
}

// A new font's id is the map size before insertion, so ids follow the order fonts are added. A
// repeated family and size returns the existing id and appends no XML.
int32_t CXlsxStyleTable::AddFont(const std::u16string& family, int size) {
  const auto [it, added] = font_ids_.try_emplace(FontKey{family, size},
                                                 static_cast<int32_t>(font_ids_.size()));
  if (added) {
    XmlWriter xml(fonts_text_);
    xml.Markup("<font><sz val=\"");
    xml.Number(size);
    xml.Markup("\"/><name val=\"");
    xml.AttributeValue(family);
    xml.Markup("\"/></font>");
  }
  return it->second;
}

int32_t CXlsxStyleTable::AddSolidFill(double red, double green, double blue, double shown) {
  // A fill with nothing shown keys to "none" and gets the existing fill 0. The alpha is otherwise
  // ignored, so the same RGB with a different nonzero alpha shares a fill.
  const std::u16string key = shown == 0.0 ? std::u16string(kNoFillKey)
                                          : ColourKey(red, green, blue);
  const auto [it, added] = fill_ids_.try_emplace(key, static_cast<int32_t>(fill_ids_.size()));
  if (added) {
    XmlWriter xml(fills_text_);
    xml.Markup("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"");
    xml.AttributeValue(key);
    xml.Markup("\"/><bgColor indexed=\"64\"/></patternFill></fill>");
  }
  return it->second;
}

// A matching record from index 1 up is reused. A border with no shown side adds nothing. A new
// record goes to both the vector and the XML, so its index is its id.
int32_t CXlsxStyleTable::AddBorder(const CellBorderInfo& border) {
  // Record 0 takes no part: a record without shown sides is border 0 anyway.
  for (std::size_t i = 1; i < borders_.size(); ++i) {
    if (SameBorder(borders_[i], border)) return static_cast<int32_t>(i);
  }
  if (border.left_color.alpha == 0.0 && border.right_color.alpha == 0.0 &&
      border.top_color.alpha == 0.0 && border.bottom_color.alpha == 0.0) {
    return kNoBorderId;
  }
  borders_.push_back(border);
  XmlWriter xml(borders_text_);
  xml.Markup("<border>");
  WriteSide(xml, "<left/>", "<left", "</left>", border.left_color, border.left_style,
            border.left_width);
  WriteSide(xml, "<right/>", "<right", "</right>", border.right_color, border.right_style,
            border.right_width);
  WriteSide(xml, "<top/>", "<top", "</top>", border.top_color, border.top_style, border.top_width);
  WriteSide(xml, "<bottom/>", "<bottom", "</bottom>", border.bottom_color, border.bottom_style,
            border.bottom_width);
  xml.Markup("</border>");
  return static_cast<int32_t>(borders_.size() - 1);
}

// All six values form the key, and a new format's id is the number of formats before it. Borders
// other than none get applyBorder, and fills other than none and gray125 get applyFill. An empty
// alignment value leaves its attribute out.
int32_t CXlsxStyleTable::FindOrAddXf(bool wrap, int32_t border_id, int32_t fill_id,
                                     const std::u16string& vertical,
                                     const std::u16string& horizontal, int32_t font_id) {
  const auto [it, added] = xf_ids_.try_emplace(
      XfKey{fill_id, border_id, vertical, horizontal, wrap, font_id},
      static_cast<int32_t>(cell_formats_.size()));
  if (!added) return it->second;
  cell_formats_.push_back(CXlsxCellFormat{fill_id, border_id, vertical, horizontal, wrap, font_id});
  XmlWriter xml(cell_formats_text_);
  xml.Markup("<xf fontId=\"");
  xml.Number(font_id);
  xml.Markup("\" fillId=\"");
  xml.Number(fill_id);
  xml.Markup("\" borderId=\"");
  xml.Number(border_id);
  xml.Markup("\" xfId=\"0\"");
  if (border_id != kNoBorderId) xml.Markup(" applyBorder=\"1\"");
  if (fill_id != kNoFillId && fill_id != kGray125FillId) xml.Markup(" applyFill=\"1\"");
  xml.Markup(" applyAlignment=\"1\"><alignment");
  if (wrap) xml.Markup(" wrapText=\"1\"");
  if (!horizontal.empty()) {
    xml.Markup(" horizontal=\"");
    xml.AttributeValue(horizontal);
    xml.Markup("\"");
  }
  if (!vertical.empty()) {
    xml.Markup(" vertical=\"");
    xml.AttributeValue(vertical);
    xml.Markup("\"");
  }
  xml.Markup("/></xf>");
  return it->second;
}

// Each count comes from its map or vector size, which matches the elements appended because every
// new entry appends exactly one. The two cellStyleXfs entries are fixed, and every cell format
// points at the first through xfId="0". The text starts at fonts and ends at cellXfs, with no
// enclosing element.
std::string CXlsxStyleTable::WriteStylesXml() const {
  std::string out;
  XmlWriter xml(out);
  xml.Markup("<fonts count=\"");
  xml.Number(static_cast<long long>(font_ids_.size()));
  xml.Markup("\">");
  out += fonts_text_;
  xml.Markup("</fonts><fills count=\"");
  xml.Number(static_cast<long long>(fill_ids_.size()));
  xml.Markup("\">");
  out += fills_text_;
  xml.Markup("</fills><borders count=\"");
  xml.Number(static_cast<long long>(borders_.size()));
  xml.Markup("\">");
  out += borders_text_;
  xml.Markup(
      "</borders><cellStyleXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
      "borderId=\"0\"><alignment vertical=\"center\"/></xf><xf numFmtId=\"0\" fontId=\"0\" "
      "fillId=\"0\" borderId=\"0\" applyNumberFormat=\"0\" applyFill=\"0\" applyBorder=\"0\" "
      "applyAlignment=\"0\" applyProtection=\"0\"><alignment vertical=\"top\"/><protection "
      "locked=\"0\"/></xf></cellStyleXfs><cellXfs count=\"");
  xml.Number(static_cast<long long>(cell_formats_.size()));
  xml.Markup("\">");
  out += cell_formats_text_;
  xml.Markup("</cellXfs>");
  return out;
}

}  // namespace rezirezu::sheet
