/*
 * Writes the package-level parts that can only be finished once the slide count and the final
 * slide size are known: the content-type list, the presentation's relationships and the
 * presentation part. Each goes through WritePart, which opens a PartFile, lets a writer fill its
 * buffer and reports whether closing succeeded. The three writers share one numbering: slide i is
 * slides/slide(i).xml, relationship rId(i + 7) and id 255 + i. The per-slide loops in all three
 * must therefore stay in step, or the presentation would list slides whose relationships or parts
 * do not match.
 */
#include "writers/pptx/presentation_parts.h"

#include "writers/common/xml_writer.h"
#include "writers/pptx/emu.h"
#include "writers/pptx/part_file.h"

namespace rezirezu::pptx {

namespace {

using writers::XmlLiteral;
using writers::XmlWriter;

// Slide ids start above the largest id PresentationML reserves (255).
constexpr int kFirstSlideId = 256;
// Presentation relationships rId1 and rId3 to rId7 name the fixed parts.
constexpr int kFirstSlideRelationship = 8;
// One default paragraph style per level, lvl1pPr to lvl9pPr.
constexpr int kTextLevels = 9;
// 457200 EMU is half an inch (914400 EMU per inch), so level n starts (n - 1) half inches in:
// level 3 has marL 914400.
constexpr int kLevelIndentEmu = 457200;

// Starts with the quote that closes the PartName attribute, so it must follow the ".xml" that
// LayoutOverride writes.
constexpr XmlLiteral kLayoutType =
    "\" ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml\"/>";

// Puts one fixed entry on its own line at depth 1.
void EntryLine(XmlWriter& xml, XmlLiteral entry) {
  xml.Indent(1);
  xml.Markup(entry);
}

// Writes the content-type override of slideLayout(layout).xml. With line_feed false the entry
// continues the current line without a new indent; only layout 4 is written that way.
void LayoutOverride(XmlWriter& xml, int layout, bool line_feed) {
  if (line_feed) xml.Indent(1);
  xml.Markup("<Override PartName=\"/ppt/slideLayouts/slideLayout");
  xml.Number(layout);
  xml.Markup(".xml");
  xml.Markup(kLayoutType);
}

// The Default entries cover whole extensions (rels, xml, bin, jpeg), so slide pictures named
// ".jpeg" need no entry of their own. The Override entries name single parts: the eleven layouts,
// the master, the theme, the property parts and, after the fixed ones, each slide.
void WriteContentTypes(PartFile& part, int slide_count) {
  XmlWriter xml(part.Buffer());
  xml.Declaration(false);
  xml.Markup("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">");
  EntryLine(xml, "<Override PartName=\"/docProps/core.xml\" "
                "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>");
  EntryLine(xml, "<Default Extension=\"rels\" "
                "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>");
  LayoutOverride(xml, 6, true);
  LayoutOverride(xml, 8, true);
  LayoutOverride(xml, 1, true);
  LayoutOverride(xml, 11, true);
  LayoutOverride(xml, 3, true);
  EntryLine(xml, "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
  EntryLine(xml, "<Override PartName=\"/docProps/app.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>");
  EntryLine(xml, "<Override PartName=\"/ppt/slideMasters/slideMaster1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml\"/>");
  LayoutOverride(xml, 5, true);
  EntryLine(xml, "<Override PartName=\"/ppt/viewProps.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.viewProps+xml\"/>");
  LayoutOverride(xml, 7, true);
  LayoutOverride(xml, 9, true);
  LayoutOverride(xml, 10, true);
  EntryLine(xml, "<Override PartName=\"/ppt/presProps.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.presProps+xml\"/>");
  EntryLine(xml, "<Override PartName=\"/ppt/presentation.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml\"/>");
  LayoutOverride(xml, 2, true);
  EntryLine(xml, "<Default Extension=\"bin\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.printerSettings\"/>");
  EntryLine(xml, "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>");
  LayoutOverride(xml, 4, false);
  EntryLine(xml, "<Override PartName=\"/ppt/tableStyles.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.tableStyles+xml\"/>");
  EntryLine(xml, "<Override PartName=\"/ppt/theme/theme1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>");
  // One override per slide, slide 1 to slide_count; FlushIfLarge keeps the buffer bounded when
  // there are many slides.
  for (int i = 1; i <= slide_count; ++i) {
    xml.Indent(1);
    xml.Markup("<Override PartName=\"/ppt/slides/slide");
    xml.Number(i);
    xml.Markup(".xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.presentationml.slide+xml\"/>");
    part.FlushIfLarge();
  }
  xml.Indent(0);
  xml.Markup("</Types>");
}

// The fixed parts take rId1 and rId3 to rId7; slide relationships begin at
// kFirstSlideRelationship, so they never reuse one of these ids.
void WritePresentationRelationships(PartFile& part, int slide_count) {
  XmlWriter xml(part.Buffer());
  xml.Declaration(false);
  xml.Indent(0);
  xml.Markup("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  EntryLine(xml, "<Relationship Id=\"rId3\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/printerSettings\" "
                "Target=\"printerSettings/printerSettings1.bin\"/>");
  EntryLine(xml, "<Relationship Id=\"rId4\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/presProps\" "
                "Target=\"presProps.xml\"/>");
  EntryLine(xml, "<Relationship Id=\"rId5\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/viewProps\" "
                "Target=\"viewProps.xml\"/>");
  EntryLine(xml, "<Relationship Id=\"rId6\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
                "Target=\"theme/theme1.xml\"/>");
  EntryLine(xml, "<Relationship Id=\"rId7\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/tableStyles\" "
                "Target=\"tableStyles.xml\"/>");
  EntryLine(xml, "<Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster\" "
                "Target=\"slideMasters/slideMaster1.xml\"/>");
  for (int i = 1; i <= slide_count; ++i) {
    xml.Indent(1);
    xml.Markup("<Relationship Id=\"rId");
    // Slide 1 gets rId8 and slide 3 gets rId10, the same ids WritePresentation puts in sldIdLst.
    xml.Number(i + kFirstSlideRelationship - 1);
    xml.Markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\" "
               "Target=\"slides/slide");
    xml.Number(i);
    xml.Markup(".xml\"/>");
    part.FlushIfLarge();
  }
  xml.Indent(0);
  xml.Markup("</Relationships>");
}

// Builds the element name from the level: level 2 writes "<a:lvl2pPr marL=\"457200\" ...>" and
// closes with "</a:lvl2pPr>". sz 1800 is in hundredths of a point, so 18 pt.
void WriteLevel(XmlWriter& xml, int level) {
  xml.Markup("<a:lvl");
  xml.Number(level);
  xml.Markup("pPr marL=\"");
  xml.Number((level - 1) * kLevelIndentEmu);
  xml.Markup("\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" "
             "hangingPunct=\"1\"><a:defRPr sz=\"1800\" kern=\"1200\"><a:solidFill>"
             "<a:schemeClr val=\"tx1\"/></a:solidFill><a:latin typeface=\"+mn-lt\"/>"
             "<a:ea typeface=\"+mn-ea\"/><a:cs typeface=\"+mn-cs\"/></a:defRPr></a:lvl");
  xml.Number(level);
  xml.Markup("pPr>");
}

void WritePresentation(PartFile& part, int slide_count, float slide_width, float slide_height) {
  XmlWriter xml(part.Buffer());
  xml.Declaration(false);
  xml.Indent(0);
  xml.Markup("<p:presentation xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
             "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
             "xmlns:mv=\"urn:schemas-microsoft-com:mac:vml\" mc:Ignorable=\"mv\" "
             "mc:PreserveAttributes=\"mv:*\" "
             "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
             "saveSubsetFonts=\"1\" autoCompressPictures=\"0\">");
  xml.Indent(1);
  xml.Markup("<p:sldMasterIdLst>");
  xml.Indent(2);
  // 2147483648 (2^31) is the lowest id PresentationML allows for a slide master; it points at
  // rId1, the master relationship.
  xml.Markup("<p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/>");
  xml.Indent(1);
  xml.Markup("</p:sldMasterIdLst>");
  xml.Indent(1);
  xml.Markup("<p:sldIdLst>");
  for (int i = 1; i <= slide_count; ++i) {
    xml.Indent(2);
    xml.Markup("<p:sldId id=\"");
    // Slide 1 gets id 256 and rId8, slide 2 gets id 257 and rId9, matching the relationships part.
    xml.Number(kFirstSlideId + i - 1);
    xml.Markup("\" r:id=\"rId");
    xml.Number(i + kFirstSlideRelationship - 1);
    xml.Markup("\"/>");
    part.FlushIfLarge();
  }
  xml.Indent(1);
  xml.Markup("</p:sldIdLst>");
  xml.Indent(1);
  xml.Markup("<p:sldSz cx=\"");
  // The widest and tallest page sizes, in points, go through SlideSideEmu to give the EMU values
  // that sldSz takes.
  xml.Number(SlideSideEmu(slide_width));
  xml.Markup("\" cy=\"");
  xml.Number(SlideSideEmu(slide_height));
  xml.Markup("\"/>");
  // The notes page is 6858000 by 9144000 EMU, 7.5 by 10 inches, whatever the slide size.
  xml.Markup("<p:notesSz cx=\"6858000\" cy=\"9144000\"/><p:defaultTextStyle><a:defPPr>"
             "<a:defRPr lang=\"en-US\"/></a:defPPr>");
  for (int level = 1; level <= kTextLevels; ++level) WriteLevel(xml, level);
  xml.Markup("</p:defaultTextStyle></p:presentation>");
}

// The write callback runs only when the part opened, and the result is that of Close, so an error
// that shows up only on closing still fails the part.
bool WritePart(CPptxPackage& package, std::string name, auto&& write) {
  PartFile part(package, std::move(name));
  if (!part.ok()) return false;
  write(part);
  return part.Close();
}

}  // namespace

bool WritePresentationParts(CPptxPackage& package, int slide_count, float slide_width,
                            float slide_height) {
  // The && chain stops at the first part that fails, so later parts are not attempted.
  return WritePart(package, "[Content_Types].xml",
                   [&](PartFile& part) { WriteContentTypes(part, slide_count); }) &&
         WritePart(package, "ppt/_rels/presentation.xml.rels",
                   [&](PartFile& part) { WritePresentationRelationships(part, slide_count); }) &&
         WritePart(package, "ppt/presentation.xml", [&](PartFile& part) {
           WritePresentation(part, slide_count, slide_width, slide_height);
         });
}

}  // namespace rezirezu::pptx
