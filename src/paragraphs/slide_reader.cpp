#include "paragraphs/slide_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/utf.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;

namespace {

// The reader's layout grid, in pixels to the inch, and its units.
constexpr double kGridDpi = 600.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetreHundredthsPerInch = 2540.0;
// Sizes and spacings are written in hundredths of a point, sizes within
// these bounds; spacings no larger than the threshold are not written.
constexpr double kHundredths = 100.0;
constexpr double kLeastSize = 1.0;
constexpr double kLargestSize = 4000.0;
constexpr float kWrittenSpacingThreshold = 0.01f;
// A run is tightened by at most this share of its size.
constexpr int32_t kLeastSpacingParts = 6;

// The size as written, in hundredths of a point.
double WrittenSize(float size) {
  return std::clamp(std::trunc(static_cast<double>(size) * kHundredths), kLeastSize * kHundredths,
                    kLargestSize * kHundredths);
}

// The size as written, then as the reader holds it (in hundredths of a
// millimetre), in whole pixels of the grid.
double GridPixelSize(float size) {
  const double written = WrittenSize(size) / kHundredths;
  const double held = std::round(written * kMillimetreHundredthsPerInch / kPointsPerInch);
  return std::round(held * kGridDpi / kMillimetreHundredthsPerInch);
}

// Rule 5: percentages are whole.
constexpr float kPercent = 100.0f;

}  // namespace

namespace slide_reader {

float CutSpacingMultiple(float multiple) { return std::floor(multiple * kPercent) / kPercent; }

float LineRoom(float size, bool exact, float value, bool proportional, float multiple) {
  if (exact) return value;
  const float height = size * kLineHeightShare;
  return proportional ? height * CutSpacingMultiple(multiple) : height;
}

float DropAboveLine(float height, bool exact, float value, bool proportional, float multiple) {
  if (exact) return value - height;
  if (!proportional) return 0;
  const float cut = CutSpacingMultiple(multiple);
  const float ascent = height * kAscentShare;
  return cut >= 1.0f ? height * (cut - 1.0f) : ascent * (kTightAscentShare * cut - 1.0f);
}

}  // namespace slide_reader

float SlideReaderWidths::ReaderSpacing(float points) {
  if (!(std::fabs(points) > kWrittenSpacingThreshold)) return 0;
  const auto written = static_cast<int64_t>(std::trunc(static_cast<double>(points) * kHundredths));
  // Hundredths of a point to hundredths of a millimetre, cut toward zero
  // after adding half a unit away from it.
  const int64_t held = written > 0 ? (written * 254 + 360) / 720 : (written * 254 - 360) / 720;
  return static_cast<float>(static_cast<double>(held) * kPointsPerInch /
                            kMillimetreHundredthsPerInch);
}

float SlideReaderWidths::RunSpacing(float points, size_t characters) {
  const float each = ReaderSpacing(points);
  if (each < 0) return characters > 1 ? each * static_cast<float>(characters - 1) : 0.0f;
  return each * static_cast<float>(characters);
}

float SlideReaderWidths::SpacingThatTightens(float tightening) {
  if (!(tightening > 0)) return 0;
  auto written = static_cast<int64_t>(std::floor(-tightening * kHundredths));
  while (-ReaderSpacing(static_cast<float>(written) / 100.0f) < tightening) --written;
  // A quarter hundredth further, so that the writer's cut to hundredths
  // lands on this value whatever the float's rounding.
  return (static_cast<float>(written) - 0.25f) / 100.0f;
}

float SlideReaderWidths::SpacingWithin(float tightening) {
  if (!(tightening > 0)) return 0;
  // Written hundredths as points, a quarter hundredth further so that the
  // writer's cut to hundredths lands on them whatever the float's rounding.
  const auto points = [](int64_t hundredths) {
    return (static_cast<float>(hundredths) - 0.25f) / 100.0f;
  };
  auto written = static_cast<int64_t>(std::ceil(-tightening * kHundredths));
  while (written < 0 && -ReaderSpacing(points(written)) > tightening) ++written;
  while (-ReaderSpacing(points(written - 1)) <= tightening) --written;
  return written < 0 ? points(written) : 0.0f;
}

int32_t SlideReaderWidths::LeastWrittenSpacing(int32_t size_hundredths) {
  return -(std::max(size_hundredths, int32_t{0}) / kLeastSpacingParts);
}

float SlideReaderWidths::WrittenSpacing(float points, float size) {
  const auto least = LeastWrittenSpacing(static_cast<int32_t>(WrittenSize(size)));
  // A quarter hundredth tighter, so that the cut to hundredths lands on
  // the least spacing itself.
  const float least_points = (static_cast<float>(least) - 0.25f) / 100.0f;
  return std::max(points, least_points);
}

SlideReaderWidths::Face& SlideReaderWidths::FaceOf(const CFontAttr& font) {
  // Compared as bytes: the string's own comparison goes a character at a
  // time, a cost that showed at every word.
  if (last_face_ != nullptr && font.bold == last_bold_ && font.italic == last_italic_ &&
      font.family.size() == last_family_.size() &&
      std::memcmp(font.family.data(), last_family_.data(),
                  font.family.size() * sizeof(char16_t)) == 0) {
    return *last_face_;
  }
  key_.assign(font.family);
  key_.push_back(static_cast<char16_t>(u'0' + (font.bold ? 1 : 0) + (font.italic ? 2 : 0)));
  std::unique_ptr<Face>& face = faces_[key_];
  if (!face) face = std::make_unique<Face>();
  last_face_ = face.get();
  last_family_ = font.family;
  last_bold_ = font.bold;
  last_italic_ = font.italic;
  return *face;
}

float SlideReaderWidths::Em(Face& face, const CFontAttr& font, std::u16string_view character) {
  const bool low = character.size() == 1 && character.front() < face.low.size();
  if (low && face.low[character.front()] >= 0) return face.low[character.front()];
  if (!low) {
    if (const auto found = face.others.find(std::u16string(character)); found != face.others.end()) {
      return found->second;
    }
  }
  float width = 0;
  float height = 0;
  const std::u16string text(character);
  if (!measure_ || !measure_(text, font.family, 1.0f, font.bold, font.italic, &width, &height) ||
      !(width >= 0)) {
    width = 0;
  }
  if (low) {
    face.low[character.front()] = width;
  } else {
    face.others.emplace(text, width);
  }
  return width;
}

float SlideReaderWidths::Glyphs(std::u16string_view text, const CFontAttr& font) {
  if (!(font.size == last_size_)) {
    last_size_ = font.size;
    last_pixels_ = GridPixelSize(font.size);
  }
  const double pixels = last_pixels_;
  Face& face = FaceOf(font);
  double advance = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t length = base::IsHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
    const float em = Em(face, font, text.substr(i, length));
    advance += std::round(static_cast<double>(em) * pixels);
    i += length - 1;
  }
  return static_cast<float>(advance * kPointsPerInch / kGridDpi);
}

float SlideReaderWidths::Text(const CTextWord& word) {
  if (word.reader_grid_width < 0) word.reader_grid_width = Glyphs(word.text, word.font);
  return word.reader_grid_width;
}

float SlideReaderWidths::Blank(const CTextWord& word) {
  Face& face = FaceOf(word.font);
  if (&face != blank_face_ || word.font.size != blank_size_) {
    blank_ = Glyphs(u" ", word.font);
    blank_face_ = &face;
    blank_size_ = word.font.size;
  }
  return blank_;
}

float SlideReaderWidths::TextAtSize(const CTextWord& word, float size) {
  CFontAttr font = word.font;
  font.size = size;
  return Glyphs(word.text, font);
}

float SlideReaderWidths::BlankAtSize(const CTextWord& word, float size) {
  CFontAttr font = word.font;
  font.size = size;
  return Glyphs(u" ", font);
}

void SlideReaderWidths::Forget(const CTextWord& word) { word.reader_grid_width = -1; }

float SlideReaderWidths::Word(const CTextWord& word) {
  return Text(word) * static_cast<float>(word.horizontal_scale) / 100.0f +
         RunSpacing(WrittenSpacing(word.char_spacing, word.font.size), word.text.size());
}

float SlideReaderWidths::Blanks(const CTextWord& word) {
  if (word.blanks_after <= 0) return 0;
  const auto count = static_cast<size_t>(word.blanks_after);
  return static_cast<float>(count) * Blank(word) * static_cast<float>(word.blank_scale) / 100.0f +
         RunSpacing(WrittenSpacing(word.blank_extra_width, word.font.size), count);
}

}  // namespace rezirezu::paragraphs
