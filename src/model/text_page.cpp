#include "model/text_page.h"

#include <system_error>

namespace nsPDFData {

namespace {

void DeleteRenderedImage(CTextPage& page) {
  if (page.rendered_image_path.empty()) return;
  // A temporary file; if it is already gone there is nothing to report.
  std::error_code ignored;
  std::filesystem::remove(page.rendered_image_path, ignored);
  page.rendered_image_path.clear();
}

}  // namespace

void ReleaseDrawingContent(CTextPage& page) {
  DeleteRenderedImage(page);
  page.horizontal_rules.clear();
  page.vertical_rules.clear();
  page.rule_lines_extracted = false;
  page.path_objects.clear();
  page.path_objects.shrink_to_fit();
  page.images.clear();
  page.tables_found.clear();
  page.tables_found.shrink_to_fit();
}

CTextPage::~CTextPage() {
  DeleteRenderedImage(*this);
  blocks.clear();
  path_objects.clear();
  images.clear();
  floating_items.clear();
}

}  // namespace nsPDFData
