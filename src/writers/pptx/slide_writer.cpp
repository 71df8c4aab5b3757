/*
 * Writes one page of the page model as a slide part and then its relationships part. WriteSlide
 * opens the slide part and writes the fixed shape-tree opening, then pictures and vector shapes in
 * drawing order, then text frames, then the closing markup. All element writers share one
 * SlideContext, whose relationship list they fill and which is written out only after the slide
 * part closes. SlideCounters is passed in by the caller, so shape ids and picture numbers keep
 * counting from one slide to the next.
 */
#include "writers/pptx/slide_writer.h"

#include <vector>

#include "base/utf.h"
#include "paragraphs/slide_reader.h"
#include "writers/common/drawing_order.h"
#include "writers/common/xml_writer.h"
#include "writers/pptx/custom_shapes.h"
#include "writers/pptx/part_file.h"
#include "writers/pptx/pictures.h"
#include "writers/pptx/slide_context.h"
#include "writers/pptx/text_frames.h"

namespace rezirezu::pptx {

namespace fs = std::filesystem;

namespace {

using writers::XmlWriter;

// Opens the slide and its shape tree with the group's own properties: id 1 and a zero offset and
// extent, so child shapes keep slide coordinates.
void WriteSlideStart(XmlWriter& xml) {
  xml.Markup("<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
             "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">");
  xml.Indent(1);
  xml.Markup("<p:cSld>");
  xml.Indent(2);
  xml.Markup("<p:spTree>");
  xml.Indent(3);
  xml.Markup("<p:nvGrpSpPr>");
  xml.Indent(4);
  xml.Markup("<p:cNvPr id=\"1\" name=\"\"/>");
  xml.Indent(4);
  xml.Markup("<p:cNvGrpSpPr/>");
  xml.Indent(4);
  xml.Markup("<p:nvPr/>");
  xml.Indent(3);
  xml.Markup("</p:nvGrpSpPr>");
  xml.Indent(3);
  xml.Markup("<p:grpSpPr>");
  xml.Indent(4);
  xml.Markup("<a:xfrm>");
  xml.Indent(5);
  xml.Markup("<a:off x=\"0\" y=\"0\"/>");
  xml.Indent(5);
  xml.Markup("<a:ext cx=\"0\" cy=\"0\"/>");
  xml.Indent(5);
  xml.Markup("<a:chOff x=\"0\" y=\"0\"/>");
  xml.Indent(5);
  xml.Markup("<a:chExt cx=\"0\" cy=\"0\"/>");
  xml.Indent(4);
  xml.Markup("</a:xfrm>");
  xml.Indent(3);
  xml.Markup("</p:grpSpPr>");
}

// Closes the shape tree and the slide; masterClrMapping makes the slide use the master's colour
// mapping.
void WriteSlideEnd(XmlWriter& xml) {
  xml.Indent(2);
  xml.Markup("</p:spTree>");
  xml.Indent(1);
  xml.Markup("</p:cSld>");
  xml.Indent(1);
  xml.Markup("<p:clrMapOvr>");
  xml.Indent(2);
  xml.Markup("<a:masterClrMapping/>");
  xml.Indent(1);
  xml.Markup("</p:clrMapOvr>");
  xml.Indent(0);
  xml.Markup("</p:sld>");
}

// Pictures and vector shapes in the order the PDF drew them.
void WriteDrawing(SlideContext& context, SlideCounters& counters,
                  const nsPDFData::CTextPage& page, PartFile& part) {
  // A page with no paths and no images writes nothing and uses no shape ids.
  if (page.path_objects.empty() && page.images.empty()) return;
  std::vector<writers::DrawingOrderEntry> entries;
  entries.reserve(page.path_objects.size() + page.images.size());
  for (const auto& path : page.path_objects) {
    // Null entries are skipped; the bool marks a shape, and the matching pointer is set.
    if (path) entries.push_back({path->path_id, true, nullptr, path.get()});
  }
  for (const auto& image : page.images) {
    if (image) entries.push_back({image->path_id, false, image.get(), nullptr});
  }
  // Paths and images arrive in two lists; sorting the merged entries interleaves them the way the
  // PDF drew them.
  writers::SortDrawingOrder(entries);
  for (const writers::DrawingOrderEntry& entry : entries) {
    if (entry.is_shape) {
      // The shape id advances only when the shape was actually written, so ids have no gaps from
      // skipped shapes.
      if (WriteCustomShape(context, *entry.shape, counters.next_shape_id, part.Buffer())) {
        ++counters.next_shape_id;
      }
    } else if (IsSlidePicture(*entry.image)) {
      // The picture number is counters.pictures + 1, so the document's first picture is 1. A false
      // return stops the rest of the drawing; WriteSlide then checks context.media_failed.
      if (!WritePicture(context, *entry.image, counters.next_shape_id, counters.pictures + 1,
                        part.Buffer())) {
        return;
      }
      ++counters.next_shape_id;
      ++counters.pictures;
    }
    part.FlushIfLarge();
  }
}

// The block flow's columns, then the floating items.
void WriteText(SlideContext& context, SlideCounters& counters, const nsPDFData::CTextPage& page,
               PartFile& part) {
  // One reader and one paragraph context serve the whole slide; they share the slide's
  // relationship list, so text links land in the same list as picture links.
  paragraphs::SlideReaderWidths reader(context.measure);
  ParagraphContext paragraphs{context.relationships, context.measure, reader};
  for (const auto& block : page.blocks) {
    const auto* block_line = dynamic_cast<const nsPDFData::CTextLine*>(block.get());
    // Only top-level items of kind TEXT_ITEM_BLOCK are used; each direct child of one that is a
    // CTextLine is a column and becomes one text frame.
    if (block_line == nullptr || block_line->kind != nsPDFData::TEXT_ITEM_BLOCK) continue;
    for (const auto& child : block_line->children) {
      const auto* column = dynamic_cast<const nsPDFData::CTextLine*>(child.get());
      if (column == nullptr) continue;
      // The post-increment gives this frame the current id and reserves the next id for whatever
      // follows.
      WriteTextFrame(part.Buffer(), paragraphs, *column, counters.next_shape_id++);
      part.FlushIfLarge();
    }
  }
  for (const auto& item : page.floating_items) {
    if (!item) continue;
    // Floating items come after all columns, so they are later in the shape tree than the block
    // text.
    WriteRotatedTextFrame(part.Buffer(), paragraphs, *item, counters.next_shape_id++);
    part.FlushIfLarge();
  }
}

std::u16string SlidePartFailure(const fs::path& folder) {
  return u"A slide could not be written to the temporary folder " + base::PathToUtf16(folder) +
         u"; the disk may be full.";
}

}  // namespace

bool WriteSlide(CPptxPackage& package, SlideCounters& counters, const nsPDFData::CTextPage& page,
                const writers::PagePositions& positions, const nsPDFData::MeasureTextProc& measure,
                int slide_number, pipeline::Reason* failure) {
  const fs::path& package_folder = package.Folder();
  const std::string name = "ppt/slides/slide" + std::to_string(slide_number) + ".xml";
  // media_failed starts false and the relationship list starts empty, so the first record appended
  // gets rId2.
  SlideContext context{package_folder / "ppt" / "media", positions, {}, false, measure};

  PartFile part(package, name);
  if (!part.ok()) {
    *failure = pipeline::WriterFailedReason(SlidePartFailure(package_folder));
    return false;
  }
  {
    XmlWriter xml(part.Buffer());
    WriteSlideStart(xml);
  }
  WriteDrawing(context, counters, page, part);
  // A media failure stops the slide before any text is written and reports it as a picture error
  // rather than a slide error.
  if (context.media_failed) {
    *failure = pipeline::WriterFailedReason(
        u"A picture of the document could not be written to the temporary folder " +
        base::PathToUtf16(package_folder) + u"; the disk may be full.");
    return false;
  }
  WriteText(context, counters, page, part);
  {
    XmlWriter xml(part.Buffer());
    WriteSlideEnd(xml);
  }
  if (!part.Close()) {
    *failure = pipeline::WriterFailedReason(SlidePartFailure(package_folder));
    return false;
  }

  // The relationships part can only be written after the slide, because the records are collected
  // while the slide's elements are written.
  PartFile relationships(
      package, "ppt/slides/_rels/slide" + std::to_string(slide_number) + ".xml.rels");
  WriteSlideRelationshipPart(relationships.Buffer(), context.relationships);
  if (!relationships.ok() || !relationships.Close()) {
    *failure = pipeline::WriterFailedReason(SlidePartFailure(package_folder));
    return false;
  }
  return true;
}

}  // namespace rezirezu::pptx
