#include "pdf/text_capture_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "pdf/text_capture_fonts.h"

namespace rezirezu::pdf {
namespace {

// A pen jump longer than this (in font sizes) starts a new line.
constexpr float kNewLineJump = 0.9f;
// A jump along the writing direction longer than this (in font sizes)
// stands for a blank the PDF did not draw.
constexpr float kSpaceJump = 0.2f;
// |cos| of the angle between a jump and the writing direction above which
// the jump runs along the text.
constexpr float kAlongWriting = 0.95f;
// The inserted blank's box reaches this far (in ems) before the glyph.
constexpr float kSpaceBoxWidth = 0.2f;
// A line joins a block whose bottom lies within this band around the line's
// top (in font sizes of the line).
constexpr float kBlockGapAbove = 1.5f;
constexpr float kBlockGapBelow = 0.5f;

constexpr int kSpace = ' ';

fz_rect Union(fz_rect a, fz_rect b) {
  // A box of zero width or height adds nothing.
  if (fz_is_empty_rect(b)) return a;
  if (fz_is_empty_rect(a)) return b;
  return fz_union_rect(a, b);
}

int Fold(int c) {
  if (c < 32 || c == 0x00A0 || c == 0x2029 || c == 0x3000) return kSpace;
  if (c == 0x2024) return '.';  // one dot leader
  return c;
}

// The letters of the Latin ligatures, which word building and the writers
// want as separate characters.
const char* LigatureLetters(int c) {
  switch (c) {
    case 0xFB00: return "ff";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    case 0xFB03: return "ffi";
    case 0xFB04: return "ffl";
    case 0xFB05:
    case 0xFB06: return "st";
    default: return nullptr;
  }
}

// The k-th of n equal parts of a box, side by side in x.
fz_rect Part(fz_rect box, int k, int n) {
  const float w = (box.x1 - box.x0) / n;
  fz_rect part = box;
  part.x0 = box.x0 + k * w;
  part.x1 = box.x0 + (k + 1) * w;
  return part;
}

}  // namespace

void TextCaptureWriter::AddText(const fz_text& text, fz_matrix ctm, const double* rgb) {
  glyph_item_ = 0;
  int item_base = 0;
  // One text command may hold several spans, each with its own font and
  // matrix; glyph items are counted over all of them.
  for (const fz_text_span* span = text.head; span != nullptr; span = span->next) {
    if (span->len > 0) AddSpanGlyphs(*span, ctm, rgb, item_base);
    item_base += std::max(span->len, 0);
  }
}

void TextCaptureWriter::AddSpanGlyphs(const fz_text_span& span, fz_matrix ctm, const double* rgb,
                                      int item_base) {
  fz_matrix tm = span.trm;
  tm.e = 0;
  tm.f = 0;
  const fz_matrix m = fz_concat(tm, ctm);
  const float size = fz_matrix_expansion(m);
  style_ = rgb != nullptr ? sheet_.LookUp(span.font, size, span.wmode, rgb[0], rgb[1], rgb[2])
                          : sheet_.LookUp(span.font, size, span.wmode, kNoColour, 0, 0);
  if (rgb != nullptr) {
    fz_matrix full = tm;
    full.e = span.items[0].x;
    full.f = span.items[0].y;
    style_->text_matrix = fz_concat(full, ctm);
  }

  const bool decoded = capture_.glyph_name_decoded_fonts.count(span.font) != 0;
  const TextFontMetrics metrics = ReadTextFontMetrics(ctx_, span.font, decoded);
  if (capture_.glyph_advances != nullptr) {
    capture_.glyph_advances->Read(ctx_, span, decoded, advances_);
  } else {
    ReadGlyphAdvances(ctx_, span, decoded, advances_);
  }
  const fz_point dir = fz_transform_vector(span.wmode ? fz_make_point(0, 1) : fz_make_point(1, 0), m);
  const fz_point ndir = fz_normalize_vector(dir);

  for (int i = 0; i < span.len;) {
    style_->first_item = i == 0 ? 1 : 0;
    const fz_text_item& item = span.items[i];
    fz_matrix trm = tm;
    trm.e = item.x;
    trm.f = item.y;
    trm = fz_concat(trm, ctm);
    origin_ = {trm.e, trm.f};

    if (pen_.x != -1 || pen_.y != -1) {
      const fz_point delta = {pen_.x - trm.e, pen_.y - trm.f};
      const float dist = std::hypot(delta.x, delta.y);
      if (dist > 0) {
        if (dist > kNewLineJump * size) {
          FlushLine();
          last_char_ = kSpace;
        } else {
          const float along = std::fabs(delta.x / dist * ndir.x + delta.y / dist * ndir.y);
          if (along > kAlongWriting && dist > kSpaceJump * size && last_char_ != kSpace) {
            const fz_rect space = fz_transform_rect(
                fz_make_rect(-kSpaceBoxWidth, metrics.descender, 0, metrics.ascender), trm);
            AddChar(kSpace, space);
            last_char_ = kSpace;
          }
        }
      }
    }

    const float advance = advances_[i];
    const fz_rect box =
        fz_transform_rect(fz_make_rect(0, metrics.descender, advance, metrics.ascender), trm);
    pen_ = {trm.e + dir.x * advance, trm.f + dir.y * advance};

    // Items with no glyph of their own carry further characters of this one.
    int n = 1;
    while (i + n < span.len && span.items[i + n].gid < 0) ++n;
    if (n == 1) {
      glyph_item_ = item_base + i;
      AddWithLigatures(item.ucs, box);
    } else {
      for (int k = 0; k < n; ++k) {
        glyph_item_ = item_base + i + k;
        AddWithLigatures(span.items[i + k].ucs, Part(box, k, n));
      }
    }
    last_char_ = span.items[i + n - 1].ucs;
    i += n;
  }
}

void TextCaptureWriter::AddWithLigatures(int code_point, fz_rect box) {
  if (code_point == -1) return;
  if (const char* letters = LigatureLetters(code_point)) {
    const int n = static_cast<int>(std::char_traits<char>::length(letters));
    for (int k = 0; k < n; ++k) AddChar(letters[k], Part(box, k, n));
    return;
  }
  AddChar(code_point, box);
}

void TextCaptureWriter::AddChar(int code_point, fz_rect box) {
  if (span_.style == nullptr) span_.style = style_;
  const int c = Fold(code_point);
  // Every blank stands in a span of its own, and a span never crosses the
  // start of a text span.
  if (style_->first_item || c == kSpace ||
      (span_.chars.size() == 1 && span_.chars[0].code_point == kSpace)) {
    AppendSpanToLine();
    StartSpan();
    style_->first_item = 0;
  }
  span_.chars.push_back({box, c, glyph_item_, origin_});
  span_.bbox = Union(span_.bbox, box);
  span_.node_index = capture_.current_node_index;
  span_.suppressed = capture_.current_text_suppressed;
}

void TextCaptureWriter::StartSpan() {
  span_ = TextCaptureSpan{};
  span_.style = style_;
  if (style_ != nullptr) span_.text_matrix = style_->text_matrix;
}

void TextCaptureWriter::AppendSpanToLine() {
  if (span_.chars.empty()) return;
  const bool visible = std::any_of(span_.chars.begin(), span_.chars.end(),
                                   [](const TextCaptureChar& ch) { return ch.code_point != kSpace; });
  if (visible) {
    span_.id = page_.next_span_id++;
  } else {
    span_.id = -1;
    span_.node_index = -1;
  }
  line_.bbox = Union(line_.bbox, span_.bbox);
  line_.spans.push_back(std::move(span_));
  span_ = TextCaptureSpan{};
}

void TextCaptureWriter::FlushLine() {
  AppendSpanToLine();
  if (!line_.spans.empty()) InsertLine(line_);
  StartSpan();
  line_ = TextCaptureLine{};
}

void TextCaptureWriter::InsertLine(TextCaptureLine& line) {
  const TextCaptureStyle* first = line.spans.front().style;
  const float size = first != nullptr ? first->size : 1.0f;
  TextCaptureBlock* chosen = nullptr;
  for (TextCaptureBlock& block : page_.blocks) {
    const float dy = line.bbox.y0 - block.bbox.y1;
    const float dx = line.bbox.x0 - block.bbox.x0;
    const float w = block.bbox.x1 - block.bbox.x0;
    if (dy > -kBlockGapAbove * size && dy < kBlockGapBelow * size && block.bbox.x1 >= line.bbox.x0 &&
        block.bbox.x0 <= line.bbox.x1 && std::fabs(dx) < w / 2) {
      chosen = &block;
      break;
    }
  }
  if (chosen == nullptr) chosen = &page_.blocks.emplace_back();
  chosen->bbox = Union(chosen->bbox, line.bbox);
  chosen->lines.push_back(std::move(line));
}

void TextCaptureWriter::Finish() {
  AppendSpanToLine();
  if (!line_.spans.empty()) InsertLine(line_);
  line_ = TextCaptureLine{};
}

}  // namespace rezirezu::pdf
