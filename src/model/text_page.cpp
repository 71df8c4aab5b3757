#include "model/text_page.h"

#include <system_error>

namespace nsPDFData {

CTextPage::~CTextPage() {
  if (!rendered_image_path.empty()) {
    // A temporary file; if it is already gone there is nothing to report.
    std::error_code ignored;
    std::filesystem::remove(rendered_image_path, ignored);
  }
  blocks.clear();
  path_objects.clear();
  images.clear();
  floating_items.clear();
}

}  // namespace nsPDFData
