#include "fonts/text_measurer.h"

#include <string_view>

#include "fonts/freetype_measurer.h"

namespace rezirezu::fonts {

namespace {

enum class Match { kEquals, kContains };

struct FaceTest {
  Match match;
  std::u16string_view text;
};

bool Matches(const FaceTest& test, const std::u16string& face) {
  return test.match == Match::kEquals ? face == test.text
                                      : face.find(test.text) != std::u16string::npos;
}

template <size_t N>
bool MatchesAny(const FaceTest (&tests)[N], const std::u16string& face) {
  for (const FaceTest& test : tests) {
    if (Matches(test, face)) return true;
  }
  return false;
}

// Faces that the layout draws without bold: their bold is synthesised, and
// the output documents lay them out at regular width (corrected below).
constexpr FaceTest kRegularWeightFaces[] = {
    {Match::kEquals, u"宋体"},          {Match::kEquals, u"Arial Unicode MS"},
    {Match::kEquals, u"PMingLiU"},      {Match::kEquals, u"华文细黑"},
    {Match::kContains, u"华文宋体"},    {Match::kContains, u"华文楷体"},
    {Match::kContains, u"新宋体"},      {Match::kContains, u"仿宋"},
    {Match::kContains, u"黑体"},        {Match::kContains, u"楷体"},
    {Match::kContains, u"MS Gothic"},
};

// Synthesised bold widens these faces slightly.
constexpr FaceTest kBoldWiderFaces[] = {
    {Match::kEquals, u"宋体"},     {Match::kEquals, u"新宋体"},
    {Match::kEquals, u"仿宋"},     {Match::kContains, u"黑体"},
    {Match::kContains, u"楷体"},   {Match::kContains, u"MS Gothic"},
};
constexpr double kBoldWiderFactor = 1.004;
constexpr FaceTest kBoldSlightlyWiderFaces[] = {{Match::kContains, u"华文细黑"}};
constexpr double kBoldSlightlyWiderFactor = 1.001;

// Line height as a multiple of the size for faces whose line spacing the
// output documents do not take from the font. The first matching row wins:
// "华文仿宋" and "华文楷体" come before the rows for "仿宋" and "楷体", and
// "微软雅黑 Light" before "微软雅黑".
struct HeightRow {
  FaceTest test;
  float factor;
};
constexpr HeightRow kHeightRows[] = {
    {{Match::kEquals, u"Arial Unicode MS"}, 1.74f},
    {{Match::kContains, u"华文仿宋"}, 1.46f},
    {{Match::kContains, u"华文楷体"}, 1.46f},
    {{Match::kContains, u"华文宋体"}, 1.46f},
    {{Match::kContains, u"华文中宋"}, 1.46f},
    {{Match::kEquals, u"宋体"}, 1.3f},
    {{Match::kEquals, u"新宋体"}, 1.3f},
    {{Match::kEquals, u"PMingLiU"}, 1.3f},
    {{Match::kContains, u"仿宋"}, 1.3f},
    {{Match::kContains, u"黑体"}, 1.3f},
    {{Match::kContains, u"楷体"}, 1.3f},
    {{Match::kContains, u"MS Gothic"}, 1.3f},
    {{Match::kContains, u"Batang"}, 1.3f},
    {{Match::kContains, u"华文细黑"}, 1.4f},
    {{Match::kContains, u"微软雅黑 Light"}, 1.66f},
    {{Match::kContains, u"微软雅黑"}, 1.72f},
    {{Match::kContains, u"Microsoft JhengHei"}, 1.73f},
    {{Match::kContains, u"Malgun Gothic"}, 1.73f},
};

constexpr double kSlideLineHeightFactor = 1.2;

double BoldWidthFactor(const std::u16string& face) {
  if (MatchesAny(kBoldWiderFaces, face)) return kBoldWiderFactor;
  if (MatchesAny(kBoldSlightlyWiderFaces, face)) return kBoldSlightlyWiderFactor;
  return 1.0;
}

const HeightRow* FindHeightRow(const std::u16string& face) {
  for (const HeightRow& row : kHeightRows) {
    if (Matches(row.test, face)) return &row;
  }
  return nullptr;
}

// What the tables above say of one face.
struct FaceTraits {
  bool regular_weight = false;
  double bold_width_factor = 1.0;
  const HeightRow* height_row = nullptr;
};

// The traits of `face`: the words of a page come in few faces, one after
// another, so the last face asked for on this thread is remembered.
const FaceTraits& TraitsOf(const std::u16string& face) {
  thread_local std::u16string last_face;
  thread_local FaceTraits last_traits;
  thread_local bool known = false;
  if (!known || face != last_face) {
    last_traits.regular_weight = MatchesAny(kRegularWeightFaces, face);
    last_traits.bold_width_factor = BoldWidthFactor(face);
    last_traits.height_row = FindHeightRow(face);
    last_face = face;
    known = true;
  }
  return last_traits;
}

}  // namespace

CTextMeasurer::CTextMeasurer(RawTextMeasurer& raw) : raw_(raw) {}

bool CTextMeasurer::MeasureText(const std::u16string& text, const std::u16string& face, float size,
                                bool bold, bool italic, float* width, float* height) const {
  const FaceTraits traits = TraitsOf(face);
  const bool drawBold = bold && !traits.regular_weight;

  // The text ends at an embedded terminator, as it does for every consumer
  // of the measured text downstream.
  const std::u16string measured = text.substr(0, text.find(u'\0'));
  const RawTextExtent raw = raw_.Measure(measured, face, size, drawBold, italic);
  float w = raw.width;
  float h = raw.height;

  if (bold) w = static_cast<float>(w * traits.bold_width_factor);
  if (const HeightRow* row = traits.height_row) h = size * row->factor;
  if (PptxLineHeightFlag()) h = static_cast<float>(size * kSlideLineHeightFactor);

  if (!(w > 0)) w = size;
  if (!(h > 0)) h = size;
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

nsPDFData::MeasureTextProc CTextMeasurer::AsProc() const {
  return [this](const std::u16string& text, const std::u16string& family, float size, bool bold,
                bool italic, float* width, float* height) {
    return MeasureText(text, family, size, bold, italic, width, height);
  };
}

RawTextMeasurer& SystemRawTextMeasurer() { return SystemFreeTypeMeasurer(); }

bool MeasureText(const std::u16string& text, const std::u16string& face, float size, bool bold,
                 bool italic, float* width, float* height) {
  static const CTextMeasurer measurer(SystemRawTextMeasurer());
  return measurer.MeasureText(text, face, size, bold, italic, width, height);
}

float StandInLineHeight(const std::u16string& face, float size, bool bold, bool italic) {
  const FaceTraits& traits = TraitsOf(face);
  if (!traits.height_row) return 0;
  const bool drawBold = bold && !traits.regular_weight;
  return SystemRawTextMeasurer().Measure(u" ", face, size, drawBold, italic).height;
}

}  // namespace rezirezu::fonts
