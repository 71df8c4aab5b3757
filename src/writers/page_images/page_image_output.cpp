#include "writers/page_images/page_image_output.h"

#include <system_error>

#include "base/utf.h"

namespace rezirezu::page_images {

using namespace rezirezu::base;

namespace fs = std::filesystem;

bool CopyPageImage(const fs::path& output_folder, int page_position, nsPDFData::CTextPage& page,
                   std::u16string* failure) {
  const fs::path source = page.rendered_image_path;
  if (source.empty()) return true;
  std::error_code error;
  if (!fs::exists(source, error)) return true;  // the rendering failed: a gap in the numbering

  const fs::path destination = output_folder / (std::to_string(page_position) + ".jpeg");
  fs::copy_file(source, destination, fs::copy_options::overwrite_existing, error);
  if (error) {
    if (failure != nullptr) {
      *failure = u"The page image " + base::PathToUtf16(destination) +
                 u" could not be written; check that the folder exists, is writable and has "
                 u"room.";
    }
    return false;
  }
  fs::remove(source, error);  // left behind, the page deletes it when it goes
  if (!error) page.rendered_image_path.clear();
  return true;
}

}  // namespace rezirezu::page_images
