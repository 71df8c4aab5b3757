#pragma once
// One processed page: the element tree and the records beside it.
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/floating_item.h"
#include "model/page_font_record.h"
#include "model/page_image.h"
#include "model/path_records.h"
#include "model/text_line.h"

namespace nsPDFData {

class CMarkedArea;
struct CPageLinkRecord;

class CTextPage : public CTextBase {
 public:
  CTextPage() : CTextBase(TEXT_ITEM_PAGE) {}
  CTextPage(const CTextPage&) = delete;
  // Deletes the rendered image file, when there is one, then the tree and
  // the owned records.
  ~CTextPage() override;

  // The page rectangle is the CTextBase rectangle: 0, 0, width, height.

  ElementList blocks;  // blocks, and spacer paragraphs between them
  std::vector<std::unique_ptr<CPathObject>> path_objects;
  std::list<std::unique_ptr<CPageImage>> images;
  std::vector<std::unique_ptr<CFloatingItem>> floating_items;
  // Table areas automatic detection accepted here; owned by the detector.
  std::vector<CMarkedArea*> tables_found;
  ItemTransform transform;
  int32_t page_number = 0;  // 1-based; set by the preview's captures
  FloatRect content_box;    // 0 unless a writer's margins need it
  // Temporary JPEG of the page's rendering; empty when not rendered.
  std::filesystem::path rendered_image_path;
  // The user's image areas of this page; owned by the document entry.
  std::vector<CMarkedArea*> image_areas;
  // Rule lines into this page's own path objects, filled once on demand.
  std::list<CPathSegment*> horizontal_rules;
  std::list<CPathSegment*> vertical_rules;
  bool rule_lines_extracted = false;
  // Page links whose target is this page; owned by the extractor.
  std::list<CPageLinkRecord*> links;
  MeasureTextProc measure;
  std::vector<PageFontRecord> font_records;
};

// Frees what only page processing and a writer's page operation read: the
// captured paths with the rule lists into them, the images with their
// pixels, the rendered-image file and the tables found (whose areas die with
// page processing). The text tree and the floating items stay: the
// spreadsheet writers read them when the document ends.
void ReleaseDrawingContent(CTextPage& page);

}  // namespace nsPDFData
