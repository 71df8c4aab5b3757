#pragma once
// What a reader sees of a converted page: the words LibreOffice laid out,
// with their boxes (pdftotext -bbox), and the page's pixels (pdftoppm), both
// in points from the top-left corner.
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/decoded_image.h"
#include "writers/rtf/libreoffice_text.h"

namespace rezirezu::test::rtf {

inline bool HavePoppler() {
  return std::system("pdftotext -v >/dev/null 2>&1") == 0 &&
         std::system("pdftoppm -v >/dev/null 2>&1") == 0;
}

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

struct PageWord {
  std::string text;
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

// The words of one page (1-based) of a PDF in the order pdftotext reads them.
inline std::vector<PageWord> PageWords(const std::filesystem::path& pdf, int page = 1) {
  const std::string n = std::to_string(page);
  const std::string html = CommandOutput("pdftotext -f " + n + " -l " + n + " -bbox " +
                                         ShellQuoted(pdf.string()) + " - 2>/dev/null");
  std::vector<PageWord> words;
  std::istringstream lines(html);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find("<word ");
    if (at == std::string::npos) continue;
    PageWord word;
    char text[256] = {};
    if (std::sscanf(line.c_str() + at,
                    "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]",
                    &word.x_min, &word.y_min, &word.x_max, &word.y_max, text) == 5) {
      word.text = text;
      words.push_back(word);
    }
  }
  return words;
}

// The first word with this text, or null.
inline const PageWord* FindWord(const std::vector<PageWord>& words, const std::string& text) {
  for (const PageWord& word : words) {
    if (word.text == text) return &word;
  }
  return nullptr;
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
  int Count(const PageWord& box, Pick pick) const {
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
