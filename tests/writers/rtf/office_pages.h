#pragma once
// What a reader sees of a converted page: the page's pixels (pdftoppm), in
// points from the top-left corner, to go with the words LibreOffice laid
// out (fixtures/pdf_words.h).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/decoded_image.h"
#include "fixtures/pdf_words.h"
#include "fixtures/shell_command.h"
#include "writers/rtf/libreoffice_text.h"

namespace rezirezu::test::rtf {

inline bool HavePoppler() {
  return std::system("pdftotext -v >/dev/null 2>&1") == 0 &&
         std::system("pdftoppm -v >/dev/null 2>&1") == 0;
}

// The first page at 144 dots per inch: two pixels a point.
class PagePixels {
 public:
  PagePixels(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    CommandOutput("pdftoppm -f 1 -l 1 -r 144 -png " + ShellQuoted(pdf.string()) + " " +
                  ShellQuoted((folder / "page").string()) + " 2>/dev/null");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".png") image_ = DecodeImageFile(entry.path());
    }
  }
  bool ok() const { return image_.width > 0; }
  // The pixel at (x, y) points; white outside the page.
  const uint8_t* At(double x, double y) const {
    static const uint8_t kWhite[3] = {255, 255, 255};
    const int px = static_cast<int>(x * 2);
    const int py = static_cast<int>(y * 2);
    if (px < 0 || py < 0 || px >= image_.width || py >= image_.height) return kWhite;
    return image_.At(px, py);
  }
  // Pixels inside the box for which `pick` holds.
  template <typename Pick>
  int Count(const PdfWord& box, Pick pick) const {
    int count = 0;
    for (double y = box.y_min; y < box.y_max; y += 0.5) {
      for (double x = box.x_min; x < box.x_max; x += 0.5) count += pick(At(x, y)) ? 1 : 0;
    }
    return count;
  }

 private:
  DecodedImage image_;
};

}  // namespace rezirezu::test::rtf
