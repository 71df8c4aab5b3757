#pragma once
// A run of text with uniform attributes: the leaf of the page tree.
#include <cstdint>
#include <string>
#include <vector>

#include "model/colour.h"
#include "model/page_link_record.h"
#include "model/text_base.h"

namespace nsPDFData {

// Underline kinds set by text decoration.
constexpr int32_t UNDERLINE_NONE = 0;
constexpr int32_t UNDERLINE_SINGLE = 1;
constexpr int32_t UNDERLINE_DOUBLE = 2;
constexpr int32_t UNDERLINE_DASHED = 3;  // single, taken from a dashed path
// Strike-through kinds.
constexpr int32_t STRIKE_SINGLE = 1;
constexpr int32_t STRIKE_DOUBLE = 2;

// Font of a word; also the font part of the writers' cell formats.
struct CFontAttr {
  std::u16string family;         // measured and written in this family
  std::u16string substitute;
  std::u16string third_name;
  std::u16string stripped_name;  // the PDF font name without subset prefix
  float size = 0;                // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int32_t underline_kind = UNDERLINE_NONE;
  RgbaColor underline_colour;  // the decorating path's stroke colour
  bool strike_through = false;
  int32_t strike_through_kind = 0;
};

class CTextWord : public CTextBase {
 public:
  CTextWord() : CTextBase(TEXT_ITEM_WORD) {}
  // A plain copy of every field; used when a word is split in two.
  CTextWord(const CTextWord&) = default;

  std::u16string text;
  // One box per UTF-16 code unit of text, in text order: both halves of a
  // surrogate pair carry the same box, so a text position always indexes
  // its own box.
  std::vector<FloatRect> char_boxes;
  CFontAttr font;

  int32_t link_kind = LINK_KIND_NONE;
  std::u16string link_target;
  int32_t link_number = 0;  // read only for LINK_KIND_PAGE

  // The text colour composited over white; opaque black until captured.
  RgbaColor colour{0, 0, 0, 255};

  // Id of the captured span the word came from (restores source order);
  // table detection marks taken words -1 and dropped ones -2.
  int32_t source_line_id = 0;

  bool highlight = false;
  RgbaColor highlight_colour;  // the fill colour of the path behind the word

  // Measured extents of the text and of one blank in the word's font; a
  // width of 0 means not measured yet.
  float measured_width = 0;
  float measured_height = 0;
  float space_width = 0;
  float space_height = 0;

  // Spacing corrections that make a rebuilt line as long as on the page.
  float char_spacing = 0;        // points added to every character
  float blank_extra_width = 0;   // points added to each blank after the word
  int32_t horizontal_scale = 100;  // percent, of the word's characters
  int32_t blank_scale = 100;       // percent, of the blanks after the word
  int32_t blanks_after = 1;  // blanks the gap to the next word spans; -1 = tab
  float tab_position = 0;    // tab gap: x at which the next word starts

  // Where the first character of upright text sits on the page: the y of
  // its baseline, between the word's top and bottom; 0 when not known
  // (recognised text, turned text, words put together by hand).
  float baseline = 0;

  // The text's width as the presentation reader sets it on its layout
  // grid, without spacing or scale: measured once, while a slide is
  // fitted, and read again while it is written; negative until measured.
  // Whatever sets a measured word in another size forgets it. Mutable: a
  // writer, which only reads the page, measures the words fitting left.
  mutable float reader_grid_width = -1;
};

}  // namespace nsPDFData
