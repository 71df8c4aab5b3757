#include "writers/page_images/page_image_output.h"

#include <system_error>

#include "base/utf.h"
#include "writers/common/output_commit.h"

namespace rezirezu::page_images {

using namespace rezirezu::base;

namespace fs = std::filesystem;

bool CopyPageImage(const fs::path& output_folder, int page_position, nsPDFData::CTextPage& page,
                   pipeline::Reason* failure) {
  const fs::path source = page.rendered_image_path;
  if (source.empty()) return true;
  std::error_code error;
  if (!fs::exists(source, error)) return true;  // the rendering failed: a gap in the numbering

  // Copied, not moved: the rendering is private (mode 0600), a page image is
  // an output like any other (0666 less the umask). Committed under a
  // hidden name first, so a full disk never leaves a cut-off picture.
  const fs::path destination = output_folder / (std::to_string(page_position) + ".jpeg");
  const fs::path written = writers::CopyIntoOutputFile(source, destination, error);
  if (written.empty()) {
    if (failure != nullptr) *failure = writers::OutputErrorReason(destination, error);
    return false;
  }
  fs::remove(source, error);  // left behind, the page deletes it when it goes
  if (!error) page.rendered_image_path.clear();
  return true;
}

}  // namespace rezirezu::page_images
