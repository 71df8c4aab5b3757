#include "pdf/word_building.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "base/font_names.h"
#include "model/floating_item.h"
#include "model/marked_area.h"
#include "model/rect_helpers.h"
#include "pdf/word_building_fonts.h"
#include "pdf/word_building_words.h"

namespace rezirezu::pdf {

using namespace rezirezu::base;

namespace {

using nsPDFData::CFloatingItem;
using nsPDFData::CPageImage;
using nsPDFData::CPathObject;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::ElementPtr;
using nsPDFData::FloatRect;

// A span narrower than this draws nothing readable.
constexpr float kMinSpanWidth = 0.1f;
// A word captured lower than this has a font without ascender and descender.
constexpr float kMinWordHeight = 0.1f;
// Text matrices within this many degrees of upright or of upside-down
// rotation by a quarter turn are vertical text.
constexpr int kVerticalTolerance = 10;
constexpr int kUp = 90;
constexpr int kDown = 270;
// Font sizes outside this range come from a matrix that scales elsewhere.
constexpr float kMinMatrixSize = 5.0f;
constexpr float kMaxMatrixSize = 100.0f;
// Rounding to halves: fractions below the first stay down, below the second
// become a half.
constexpr float kRoundToHalf = 0.3f;
constexpr float kRoundUp = 0.8f;
// Word colours are stored with a fourth component of 255.
constexpr double kOpaque = 255.0;
constexpr double kMaxColour = 255.0;

constexpr char16_t kSoftHyphen = 0x00AD;
constexpr char16_t kHyphen = 0x002D;
// The Kangxi radical "one" is the ideograph "one" to every reader.
constexpr char16_t kKangxiOne = 0x2F00;
constexpr char16_t kIdeographOne = 0x4E00;

// Characters of one run of upright text share their top and height to
// within this share of the word's height.
constexpr float kSameTopShare = 0.01f;

FloatRect BoxOf(const fz_rect& r) { return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}; }

// Whether the word's baseline runs across it: upright text whose first
// character stands as high as the word, its baseline inside.
bool HasUprightBaseline(const CTextWord& word, int angle) {
  if (angle != 0 || word.char_boxes.empty()) return false;
  const FloatRect& first = word.char_boxes.front();
  return std::fabs(first.y - word.y) <= kSameTopShare * word.height &&
         std::fabs(first.height - word.height) <= kSameTopShare * word.height &&
         word.baseline > word.y && word.baseline < word.y + word.height;
}

// Appends a captured code point as UTF-16 with one box per code unit.
void AppendChar(CTextWord& word, int32_t code_point, const FloatRect& box) {
  const bool valid = code_point >= 0 && code_point <= 0x10FFFF &&
                     !(code_point >= 0xD800 && code_point <= 0xDFFF);
  if (!valid) code_point = 0xFFFD;
  if (code_point >= 0x10000) {
    const int32_t v = code_point - 0x10000;
    word.text.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    word.text.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    word.char_boxes.push_back(box);
    word.char_boxes.push_back(box);
    return;
  }
  word.text.push_back(static_cast<char16_t>(code_point));
  word.char_boxes.push_back(box);
}

// What a character of a symbol font shows, as Unicode (SymbolFontShows);
// Symbol's codes in the private-use page are read from faces of any name.
int32_t SymbolCharacter(fonts::SymbolFont font, int32_t code_point) {
  if (code_point < 0) return code_point;
  return static_cast<int32_t>(fonts::SymbolFontShows(font, static_cast<char32_t>(code_point)));
}

bool IsVertical(int angle) {
  return std::abs(angle - kUp) < kVerticalTolerance || std::abs(angle - kDown) < kVerticalTolerance;
}

class WordBuilder {
 public:
  WordBuilder(const WordBuildingInput& input, CTextPage& page) : in_(input), page_(page) {
    hiding_ = input.hiding_paths;
    std::stable_sort(hiding_.begin(), hiding_.end(), nsPDFData::ComparePathObjectsByNode);
    page_.images.sort([](const std::unique_ptr<CPageImage>& a, const std::unique_ptr<CPageImage>& b) {
      return nsPDFData::ComparePageImagesByNode(a.get(), b.get());
    });
    for (const auto& image : page_.images) images_.push_back(image.get());
    if (input.lists != nullptr) {
      bold_nodes_.insert(input.lists->bold_text_nodes.begin(), input.lists->bold_text_nodes.end());
    }
  }

  void Run() {
    if (in_.captured == nullptr) return;
    nsPDFData::SortElementsByY(page_.blocks);
    for (const TextCaptureBlock& block : in_.captured->blocks) {
      for (const TextCaptureLine& line : block.lines) BuildCaptureLine(line);
    }
  }

 private:
  // The last line closed as a block of its own, which the first line of the
  // next capture line may continue. Borrowed from the page's block list.
  struct Chain {
    CTextLine* line = nullptr;
    CTextLine* column = nullptr;
    CTextLine* block = nullptr;
  };

  // What one capture line is building.
  struct LineState {
    std::unique_ptr<CTextLine> current;
    CTextLine* group = nullptr;  // vertical text, owned by its floating item
    CFloatingItem* group_item = nullptr;
    bool decided = false;
    CTextWord* previous = nullptr;
  };

  void BuildCaptureLine(const TextCaptureLine& capture_line) {
    LineState state;
    state.current = NewLine(-1);
    for (const TextCaptureSpan& span : capture_line.spans) BuildSpan(span, state);

    if (state.group != nullptr) {
      state.group->SetRect(BoundWordList(*state.group));
      state.group_item->rect = state.group->Rect();
    }
    if (state.current->words.empty()) return;
    state.current->SetRect(BoundWordList(*state.current));
    if (chain_.line != nullptr && IsLineContinuation(*state.current, *chain_.line, in_.measure)) {
      chain_.line->words.splice(chain_.line->words.end(), state.current->words);
      const FloatRect joined = BoundWordList(*chain_.line);
      chain_.line->SetRect(joined);
      chain_.column->SetRect(joined);
      chain_.block->SetRect(joined);
      nsPDFData::SortElementsByY(page_.blocks);
      return;
    }
    CloseLine(std::move(state.current));
  }

  void BuildSpan(const TextCaptureSpan& span, LineState& state) {
    if (SkipSpan(span)) return;
    const TextCaptureStyle& style = *span.style;
    const SpanFontFacts& font = FontFacts(style.font);
    auto word = std::make_unique<CTextWord>();
    word->width = -1.0f;  // no box yet
    for (const TextCaptureChar& ch : span.chars) {
      if (in_.lists != nullptr &&
          in_.lists->IsGlyphClipped(span.node_index, static_cast<uint16_t>(ch.glyph_item))) {
        continue;
      }
      const FloatRect box = BoxOf(ch.bbox);
      if (word->text.empty()) word->baseline = ch.origin.y;
      AppendChar(*word, SymbolCharacter(font.symbol_font, ch.code_point), box);
      word->SetRect(word->width < 0 ? box : nsPDFData::UnionRects(box, word->Rect()));
    }
    if (word->text.empty()) return;  // every character clipped
    for (char16_t& c : word->text) {
      if (c == kSoftHyphen) c = kHyphen;
      if (c == kKangxiOne) c = kIdeographOne;
    }

    word->font.family = font.base_font_text;

    const fz_matrix& tm = span.text_matrix;
    int angle = RotationAngleOfMatrix(tm.a, -tm.b, -tm.c, tm.d);
    const bool vertical = IsVertical(angle);
    float size_source = 0;
    if (vertical) {
      if (!state.decided && span.chars.size() > 1) {
        angle = span.chars[1].bbox.y0 < span.chars[0].bbox.y0 ? kUp : kDown;
        state.decided = true;
      }
      size_source = std::fabs(style.text_matrix.c);
    } else {
      size_source = std::fabs(style.text_matrix.d);
    }
    word->font.size = RoundedFontSize(size_source, style.size);

    word->colour = {std::clamp(style.r, 0.0, kMaxColour), std::clamp(style.g, 0.0, kMaxColour),
                    std::clamp(style.b, 0.0, kMaxColour), kOpaque};

    word->source_line_id = span.id;
    if (state.current->source_line_id < 0) state.current->source_line_id = span.id;

    word->font.bold = font.synthetic_bold || FontNameIsBold(font.library_name) ||
                      FontNameIsBold(font.base_font);
    word->font.italic = font.synthetic_italic || FontNameIsItalic(font.library_name) ||
                        FontNameIsItalic(font.base_font);
    if (!word->font.bold && bold_nodes_.count(span.node_index) > 0) word->font.bold = true;

    if (in_.mapper != nullptr) {
      in_.mapper->MapFontName(word->font.family, word->font.substitute, word.get(),
                              word->font.family, word->font.stripped_name, word->font.bold,
                              word->font.italic, is_east_asian_, word->text, in_.record_runs,
                              font.kind);
    }
    if (word->height < kMinWordHeight) MeasureZeroHeightWord(*word, in_.measure);
    if (!HasUprightBaseline(*word, angle)) word->baseline = 0;

    if (vertical) {
      PlaceVertical(std::move(word), angle, state);
    } else {
      PlaceHorizontal(std::move(word), state);
    }
  }

  bool SkipSpan(const TextCaptureSpan& span) const {
    if (span.id < 0 || span.suppressed > 0 || span.style == nullptr || span.chars.empty()) {
      return true;
    }
    const fz_rect& b = span.bbox;
    if (b.x1 < 0 || b.y1 < 0 || b.x0 > page_.width || b.y0 > page_.height) return true;
    if (std::fabs(b.x1 - b.x0) < kMinSpanWidth) return true;
    const FloatRect r = BoxOf(b);
    return IsInImageArea(r) || IsCoveredByLaterContent(r, span.node_index);
  }

  bool IsInImageArea(const FloatRect& r) const {
    for (const nsPDFData::CMarkedArea* area : page_.image_areas) {
      if (area != nullptr && RectCovers(r, area->rect)) return true;
    }
    return false;
  }

  // An image or opaque path drawn after the span (a greater node index)
  // that covers it hides it.
  bool IsCoveredByLaterContent(const FloatRect& r, int32_t node_index) const {
    auto image = std::upper_bound(images_.begin(), images_.end(), node_index,
                                  [](int32_t k, const CPageImage* i) { return k < i->node_index; });
    for (; image != images_.end(); ++image) {
      if ((*image)->clipped == 0 && RectCovers(r, (*image)->rect)) return true;
    }
    auto path = std::upper_bound(hiding_.begin(), hiding_.end(), node_index,
                                 [](int32_t k, const CPathObject* p) { return k < p->node_index; });
    for (; path != hiding_.end(); ++path) {
      if ((*path)->clipped == 0 && RectCovers(r, (*path)->bounds)) return true;
    }
    return false;
  }

  void PlaceVertical(std::unique_ptr<CTextWord> word, int angle, LineState& state) {
    if (state.group != nullptr) {
      if (!state.decided) {
        const float first_y = state.group->words.front()->y;
        state.group_item->rotation = first_y > word->y ? kUp : kDown;
        state.decided = true;
      }
      state.group->words.push_back(std::move(word));
      return;
    }
    auto group = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
    group->words.push_back(std::move(word));
    auto item = std::make_unique<CFloatingItem>();
    state.group = group.get();
    item->element = std::move(group);
    item->rotation = angle;
    state.group_item = item.get();
    page_.floating_items.push_back(std::move(item));
  }

  void PlaceHorizontal(std::unique_ptr<CTextWord> word, LineState& state) {
    if (state.group != nullptr) {
      state.group->words.push_back(std::move(word));
      return;
    }
    if (RemoveDuplicatedChars(*word, page_, *state.current) && word->text.empty()) {
      if (in_.record_runs && in_.mapper != nullptr) in_.mapper->RemoveRunCoverage(word.get());
      return;
    }
    if (!state.current->words.empty() &&
        !IsNextWordOfLine(*word, *state.previous, in_.measure)) {
      CloseLine(std::move(state.current));
      state.current = NewLine(word->source_line_id);
      chain_ = {};
    }
    state.previous = word.get();
    state.current->words.push_back(std::move(word));
  }

  static std::unique_ptr<CTextLine> NewLine(int32_t source_line_id) {
    auto line = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
    line->source_line_id = source_line_id;
    return line;
  }

  // The line becomes the only child of a new column, the column the only
  // child of a new block, in its place on the block list by y.
  void CloseLine(std::unique_ptr<CTextLine> line) {
    const FloatRect rect = BoundWordList(*line);
    line->SetRect(rect);
    auto column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
    column->SetRect(rect);
    auto block = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_BLOCK);
    block->SetRect(rect);
    chain_ = {line.get(), column.get(), block.get()};
    column->children.push_back(std::move(line));
    block->children.push_back(std::move(column));
    // The list is sorted; a stable sort would put the new block after every
    // block at its height or above, which is where it is inserted.
    auto at = std::find_if(page_.blocks.begin(), page_.blocks.end(),
                           [&](const ElementPtr& e) { return rect.y < e->y; });
    page_.blocks.insert(at, std::move(block));
  }

  const SpanFontFacts& FontFacts(fz_font* font) {
    auto it = fonts_.find(font);
    if (it == fonts_.end()) it = fonts_.emplace(font, ReadSpanFontFacts(in_.ctx, font)).first;
    return it->second;
  }

  const WordBuildingInput& in_;
  CTextPage& page_;
  std::vector<CPathObject*> hiding_;        // by node index
  std::vector<const CPageImage*> images_;  // by node index
  std::unordered_set<int32_t> bold_nodes_;
  std::unordered_map<const fz_font*, SpanFontFacts> fonts_;
  Chain chain_;
  bool is_east_asian_ = false;
};

}  // namespace

float RoundedFontSize(float size_source, float style_size) {
  float s = size_source;
  if (s < kMinMatrixSize || s > kMaxMatrixSize) s = style_size;
  const float whole = std::trunc(s);
  const float fraction = s - whole;
  if (fraction < kRoundToHalf) return whole;
  if (fraction < kRoundUp) return whole + 0.5f;
  return whole + 1;
}

void BuildWords(const WordBuildingInput& input, CTextPage& page) {
  WordBuilder(input, page).Run();
}

}  // namespace rezirezu::pdf
