/*
 * Builds the XML text of the workbook's package parts other than the worksheets: content types,
 * application properties, workbook relationships, the workbook's sheet list and the styles. Each
 * builder fills a string through an XmlWriter, starting with a declaration and writing each
 * element on an indented line through Line. The sheet-listing parts share one numbering: sheet k
 * is part sheetk.xml, relationship rIdk and sheetId k, and SheetName gives its name. StylesXml
 * folds the cell styles into lists of distinct number formats, fills and borders with
 * CollectCellStyles. It then writes one cell format per style after two fixed ones.
 */
#include "writers/sheet/data_workbook_parts.h"

#include "writers/common/output_numbers.h"
#include "writers/common/xml_writer.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace {

using writers::XmlWriter;

// Number-format ids of the styles part start here for formats of our own.
constexpr int32_t kCustomNumberFormatBase = 175;

// A colour component on 0..1 as 0..255, truncated toward zero.
int Component(double value) {
  // Anything not above zero, NaN included, gives 0, and 1 or more gives 255. Between them the
  // value is scaled and truncated, so 0.5 gives 127 (127.5 cut) and 0.999 gives 254.
  if (!(value > 0.0)) return 0;
  return value >= 1.0 ? 255 : static_cast<int>(value * 255.0);
}

void Line(XmlWriter& xml, int depth, writers::XmlLiteral markup) {
  // Starts a new indented line and writes the markup. Several callers append the rest of the
  // element after it on the same line.
  xml.Indent(depth);
  xml.Markup(markup);
}

void SheetName(XmlWriter& xml, const WorkbookSheets& sheets, std::size_t k) {
  // In one-sheet mode the name is Sheet1 whatever k is, and page_positions is not read. Otherwise
  // k is a 0-based index into it, so a stored position of 7 gives Page7.
  if (sheets.one_sheet) {
    xml.Markup("Sheet1");
  } else {
    xml.Markup("Page");
    xml.Number(sheets.page_positions[k]);
  }
}

void WriteFill(XmlWriter& xml, const CCellFillAttr& fill) {
  xml.Indent(2);
  // Only the none and gray125 patterns are written by name. Any other pattern is written as a
  // solid fill in the fill's colour, with its background colour index fixed at 64.
  switch (fill.pattern) {
    case FILL_NONE:
      xml.Markup("<fill><patternFill patternType=\"none\"/></fill>");
      break;
    case FILL_GRAY125:
      xml.Markup("<fill><patternFill patternType=\"gray125\"/></fill>");
      break;
    default:
      xml.Markup("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"");
      xml.AttributeValue(ArgbText(fill.colour));
      xml.Markup("\"/><bgColor indexed=\"64\"/></patternFill></fill>");
      break;
  }
}

void WriteEdge(XmlWriter& xml, int32_t style, const CellColour& colour, writers::XmlLiteral empty,
               writers::XmlLiteral start, writers::XmlLiteral end) {
  xml.Indent(3);
  // An edge without a style is written as an empty element. Any other style value is written as
  // thin, in the edge's colour.
  if (style == kNoEdge) {
    xml.Markup(empty);
    return;
  }
  xml.Markup(start);
  xml.Markup("<color rgb=\"");
  xml.AttributeValue(ArgbText(colour));
  xml.Markup("\"/>");
  xml.Markup(end);
}

void WriteBorder(XmlWriter& xml, const CCellBorderAttr& border) {
  xml.Indent(2);
  xml.Markup("<border>");
  // Edges are written in the order left, right, top, bottom, each through WriteEdge.
  WriteEdge(xml, border.left_style, border.left_colour, "<left/>", "<left style=\"thin\">",
            "</left>");
  WriteEdge(xml, border.right_style, border.right_colour, "<right/>", "<right style=\"thin\">",
            "</right>");
  WriteEdge(xml, border.top_style, border.top_colour, "<top/>", "<top style=\"thin\">", "</top>");
  WriteEdge(xml, border.bottom_style, border.bottom_colour, "<bottom/>",
            "<bottom style=\"thin\">", "</bottom>");
  Line(xml, 2, "</border>");
}

void WriteCellFormat(XmlWriter& xml, const CollectedStyles::Entry& entry,
                     const CCellAlignment& alignment) {
  xml.Indent(2);
  xml.Markup("<xf numFmtId=\"");
  // Index 0 in the collected number-format list is written as id 0, and no applyNumberFormat
  // follows it. Index i above 0 is written as i + kCustomNumberFormatBase, so index 1 gives 176.
  xml.Number(entry.number_format == 0 ? 0 : entry.number_format + kCustomNumberFormatBase);
  xml.Markup("\" fontId=\"0\" fillId=\"");
  // The fill and border numbers are indexes into the lists StylesXml writes, where 0 and 1 are the
  // fixed entries.
  xml.Number(entry.fill);
  xml.Markup("\" borderId=\"");
  xml.Number(entry.border);
  xml.Markup("\" xfId=\"0\"");
  // Apply flags are written only for indexes other than 0, while alignment is always applied.
  if (entry.number_format != 0) xml.Markup(" applyNumberFormat=\"1\"");
  if (entry.fill != 0) xml.Markup(" applyFill=\"1\"");
  if (entry.border != 0) xml.Markup(" applyBorder=\"1\"");
  xml.Markup(" applyAlignment=\"1\"><alignment horizontal=\"");
  switch (alignment.horizontal) {
    case H_ALIGN_CENTER: xml.Markup("center"); break;
    case H_ALIGN_RIGHT: xml.Markup("right"); break;
    // Any horizontal value other than centre and right is written as left, and the vertical switch
    // below likewise falls back to top.
    default: xml.Markup("left"); break;
  }
  xml.Markup("\" vertical=\"");
  switch (alignment.vertical) {
    case V_ALIGN_CENTER: xml.Markup("center"); break;
    case V_ALIGN_BOTTOM: xml.Markup("bottom"); break;
    default: xml.Markup("top"); break;
  }
  xml.Markup("\"");
  if (alignment.wrap_text) xml.Markup(" wrapText=\"1\"");
  xml.Markup("/></xf>");
}

template <class T, class Equal>
int32_t IndexOrAppend(std::vector<T>& list, const T& value, Equal equal) {
  // A linear search returns the first equal element's index, or else the value is appended. With
  // list {A, B}, B gives 1, and a new C is appended and gives 2.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (equal(list[i], value)) return static_cast<int32_t>(i);
  }
  list.push_back(value);
  return static_cast<int32_t>(list.size() - 1);
}

}  // namespace

std::u16string ArgbText(const CellColour& colour) {
  // An opaque alpha "FF" comes first, then the three components as RgbToHex writes them.
  return u"FF" + RgbToHex(Component(colour.red), Component(colour.green), Component(colour.blue));
}

CollectedStyles CollectCellStyles(const std::vector<CCellFmt>& styles) {
  CollectedStyles collected;
  CCellFillAttr gray;
  gray.pattern = FILL_GRAY125;
  // Fills 0 and 1 are always the none and gray125 patterns, and borders 0 and 1 are NoBorder() and
  // a default border. A style equal to one of them reuses its index, and any other fill or border
  // gets index 2 or more.
  collected.fills = {CCellFillAttr{}, gray};
  collected.borders = {CCellBorderAttr::NoBorder(), CCellBorderAttr{}};
  for (const CCellFmt& style : styles) {
    CollectedStyles::Entry entry;
    // Entries follow the styles one for one, so entries[i] belongs to styles[i]. Equal values
    // share an index, so number formats 5, 9, 5 give indexes 0, 1, 0. The first style's format
    // therefore always has index 0.
    entry.number_format = IndexOrAppend(collected.number_formats, style.number_format,
                                        [](int32_t a, int32_t b) { return a == b; });
    entry.fill = IndexOrAppend(collected.fills, style.fill, FillAttrEquals);
    entry.border = IndexOrAppend(collected.borders, style.border, BorderAttrEquals);
    collected.entries.push_back(entry);
  }
  return collected;
}

std::string ContentTypesXml(const WorkbookSheets& sheets) {
  std::string out;
  XmlWriter xml(out);
  xml.Declaration(false);
  Line(xml, 0, "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">");
  Line(xml, 1, "<Default Extension=\"bin\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings\"/>");
  Line(xml, 1, "<Override PartName=\"/xl/theme/theme1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>");
  Line(xml, 1, "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>");
  Line(xml, 1, "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>");
  Line(xml, 1, "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
  Line(xml, 1, "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>");
  Line(xml, 1, "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>");
  // One Override is written per worksheet part, sheet1.xml up to sheetN.xml, where N is
  // sheets.Count().
  for (int32_t k = 1; k <= sheets.Count(); ++k) {
    Line(xml, 1, "<Override PartName=\"/xl/worksheets/sheet");
    xml.Number(k);
    xml.Markup(".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
  }
  Line(xml, 1, "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
  Line(xml, 1, "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>");
  Line(xml, 0, "</Types>");
  return out;
}

std::string AppPropertiesXml(const WorkbookSheets& sheets) {
  // The sheet count is written twice: in the Worksheets heading pair and as the size of the titles
  // vector, which then holds that many names.
  const int32_t n = sheets.Count();
  std::string out;
  XmlWriter xml(out);
  xml.Declaration(false);
  Line(xml, 0, "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">");
  Line(xml, 1, "<Application>Microsoft Excel</Application>");
  Line(xml, 1, "<DocSecurity>0</DocSecurity>");
  Line(xml, 1, "<ScaleCrop>false</ScaleCrop>");
  Line(xml, 1, "<HeadingPairs>");
  Line(xml, 2, "<vt:vector size=\"2\" baseType=\"variant\">");
  Line(xml, 3, "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>");
  Line(xml, 3, "<vt:variant>");
  Line(xml, 4, "<vt:i4>");
  xml.Number(n);
  xml.Markup("</vt:i4>");
  Line(xml, 3, "</vt:variant>");
  Line(xml, 2, "</vt:vector>");
  Line(xml, 1, "</HeadingPairs>");
  Line(xml, 1, "<TitlesOfParts>");
  Line(xml, 2, "<vt:vector size=\"");
  xml.Number(n);
  xml.Markup("\" baseType=\"lpstr\">");
  for (int32_t k = 0; k < n; ++k) {
    Line(xml, 3, "<vt:lpstr>");
    SheetName(xml, sheets, static_cast<std::size_t>(k));
    xml.Markup("</vt:lpstr>");
  }
  Line(xml, 2, "</vt:vector>");
  Line(xml, 1, "</TitlesOfParts>");
  Line(xml, 1, "<Company></Company>");
  Line(xml, 1, "<LinksUpToDate>false</LinksUpToDate>");
  Line(xml, 1, "<SharedDoc>false</SharedDoc>");
  Line(xml, 1, "<HyperlinksChanged>false</HyperlinksChanged>");
  Line(xml, 1, "<AppVersion>12.0000</AppVersion>");
  Line(xml, 0, "</Properties>");
  return out;
}

std::string WorkbookRelationshipsXml(const WorkbookSheets& sheets) {
  const int32_t n = sheets.Count();
  std::string out;
  XmlWriter xml(out);
  xml.Declaration(false);
  Line(xml, 0, "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  // Targets in the parts' own letter case: some readers compare them case
  // by case and would find no worksheet at all.
  for (int32_t j = n; j >= 1; --j) {
    Line(xml, 1, "<Relationship Id=\"rId");
    xml.Number(j);
    xml.Markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet");
    xml.Number(j);
    xml.Markup(".xml\"/>");
  }
  Line(xml, 1, "<Relationship Id=\"rId");
  xml.Number(n + 3);
  xml.Markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>");
  Line(xml, 1, "<Relationship Id=\"rId");
  xml.Number(n + 2);
  xml.Markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>");
  Line(xml, 1, "<Relationship Id=\"rId");
  xml.Number(n + 1);
  xml.Markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" Target=\"theme/theme1.xml\"/>");
  Line(xml, 0, "</Relationships>");
  return out;
}

std::string WorkbookXml(const WorkbookSheets& sheets) {
  std::string out;
  XmlWriter xml(out);
  xml.Declaration(false);
  Line(xml, 0, "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
  Line(xml, 1, "<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>");
  Line(xml, 1, "<workbookPr filterPrivacy=\"1\" defaultThemeVersion=\"124226\"/>");
  Line(xml, 1, "<bookViews><workbookView xWindow=\"0\" yWindow=\"90\" windowWidth=\"19200\" windowHeight=\"11640\"/></bookViews>");
  Line(xml, 1, "<sheets>");
  // Sheet k names rIdk, which WorkbookRelationshipsXml points at worksheets/sheetk.xml, and takes
  // sheetId k. Both parts must number the sheets the same way.
  for (int32_t k = 1; k <= sheets.Count(); ++k) {
    Line(xml, 2, "<sheet name=\"");
    SheetName(xml, sheets, static_cast<std::size_t>(k - 1));
    xml.Markup("\" sheetId=\"");
    xml.Number(k);
    xml.Markup("\" r:id=\"rId");
    xml.Number(k);
    xml.Markup("\"/>");
  }
  Line(xml, 1, "</sheets>");
  Line(xml, 1, "<calcPr calcId=\"125725\"/>");
  Line(xml, 0, "</workbook>");
  return out;
}

std::string StylesXml(const std::vector<CCellFmt>& styles) {
  // The styles are collected anew on each call. The fills and borders written below are the
  // collected lists in index order, so the ids in each cell format point at the right entries.
  const CollectedStyles collected = CollectCellStyles(styles);
  std::string out;
  XmlWriter xml(out);
  xml.Declaration(false);
  Line(xml, 0, "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
  // There is a single font, so every cell format below uses fontId 0.
  Line(xml, 1, "<fonts count=\"1\">");
  Line(xml, 2, "<font>");
  Line(xml, 3, "<sz val=\"10\"/>");
  Line(xml, 3, "<name val=\"Verdana\"/>");
  Line(xml, 2, "</font>");
  Line(xml, 1, "</fonts>");
  Line(xml, 1, "<fills count=\"");
  xml.Number(static_cast<long long>(collected.fills.size()));
  xml.Markup("\">");
  for (const CCellFillAttr& fill : collected.fills) WriteFill(xml, fill);
  Line(xml, 1, "</fills>");
  Line(xml, 1, "<borders count=\"");
  xml.Number(static_cast<long long>(collected.borders.size()));
  xml.Markup("\">");
  for (const CCellBorderAttr& border : collected.borders) WriteBorder(xml, border);
  Line(xml, 1, "</borders>");
  Line(xml, 1, "<cellStyleXfs count=\"2\">");
  Line(xml, 2, "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"><alignment vertical=\"center\"/></xf>");
  Line(xml, 2, "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"0\" applyFill=\"0\" applyBorder=\"0\" applyAlignment=\"0\" applyProtection=\"0\"><alignment vertical=\"top\"/><protection locked=\"0\"/></xf>");
  Line(xml, 1, "</cellStyleXfs>");
  Line(xml, 1, "<cellXfs count=\"");
  // Two fixed formats come before the styles, so style i of the list is cell format i + 2, and the
  // count includes them: 3 styles give 5.
  xml.Number(static_cast<long long>(collected.entries.size()) + 2);
  xml.Markup("\">");
  Line(xml, 2, "<xf fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\">");
  Line(xml, 3, "<alignment vertical=\"center\" />");
  Line(xml, 2, "</xf>");
  // The second fixed format uses border 1, the default border CollectCellStyles places there.
  Line(xml, 2, "<xf fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\">");
  Line(xml, 3, "<alignment vertical=\"center\" />");
  Line(xml, 2, "</xf>");
  for (std::size_t i = 0; i < collected.entries.size(); ++i) {
    // styles[i].alignment is read beside entries[i], which CollectCellStyles made from the same
    // style.
    WriteCellFormat(xml, collected.entries[i], styles[i].alignment);
  }
  Line(xml, 1, "</cellXfs>");
  // Readers look for the built-in "Normal" style and warn when it is missing.
  Line(xml, 1, "<cellStyles count=\"1\">");
  Line(xml, 2, "<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>");
  Line(xml, 1, "</cellStyles>");
  Line(xml, 1, "<dxfs count=\"0\"/>");
  Line(xml, 1, "<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" defaultPivotStyle=\"PivotStyleLight16\"/>");
  Line(xml, 0, "</styleSheet>");
  return out;
}

}  // namespace rezirezu::sheet
