/*
 * Turns a processed page model into JSON text appended to the caller's string, for the dump
 * command. A small writer class tracks whether the next value needs a comma, so the element
 * writers only have to emit keys and values in order. Each page becomes an object holding its size
 * and its tree of blocks, written recursively through WriteElement (words, lines, paragraphs,
 * tables, columns). After the blocks come the page's floating items, images, paths and links. A
 * null page yields only its number and "failed": true.
 */
#include "page_json.h"

#include <charconv>
#include <concepts>
#include <cmath>

#include "base/utf.h"
#include "model/page_model.h"

using namespace rezirezu::base;

namespace rezirezu::bench {

namespace {

using namespace nsPDFData;

// Text colours, 0..255 in the page model, are dumped on 0..1.
constexpr double kFullComponent = 255.0;

// Builds JSON text with commas placed for the caller.
class Json {
 public:
  // Holds a reference, so the string must outlive the writer.
  explicit Json(std::string& out) : out_(out) {}

  // After an opening bracket the first member gets no comma. Close clears the flag so that a
  // following sibling does: Open('['), Number(1), Number(2), Close(']') gives [1,2].
  void Open(char bracket) {
    Separate();
    out_ += bracket;
    first_ = true;
  }
  void Close(char bracket) {
    out_ += bracket;
    first_ = false;
  }
  // Keys are written without escaping, so only plain literals may be passed. Open('{'), Key("a"),
  // Integer(1), Key("b") gives {"a":1,"b":
  void Key(const char* key) {
    Separate();
    out_ += '"';
    out_ += key;
    out_ += "\":";
    first_ = true;  // the value follows without a comma
  }
  // Floats print in their own shortest form (12.3f as 12.3, not
  // 12.300000190734863), doubles in theirs.
  template <class Real>
    requires std::floating_point<Real>
  void Number(Real value) {
    Separate();
    // JSON has no NaN or infinity, so non-finite values become null.
    if (!std::isfinite(value)) {
      out_ += "null";
      return;
    }
    char buffer[64];
    // to_chars with no format or precision gives the shortest text that reads back to the same
    // value; 64 characters is ample for it.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
  }
  void Integer(int64_t value) {
    Separate();
    out_ += std::to_string(value);
  }
  void Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
  }
  void Null() {
    Separate();
    out_ += "null";
  }
  // The text is converted to UTF-8 and escaped byte by byte. Bytes from 0x80 up are copied
  // unchanged, so multi-byte sequences pass through whole.
  void String(const std::u16string& text) { Utf8String(base::Utf16ToUtf8(text)); }
  void Utf8String(const std::string& text) {
    Separate();
    out_ += '"';
    for (unsigned char c : text) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out_ += "\\u00";
            out_ += kHex[c >> 4];
            out_ += kHex[c & 15];
          } else {
            out_ += static_cast<char>(c);
          }
      }
    }
    out_ += '"';
  }
  void Rect(const char* key, float x, float y, float width, float height) {
    Key(key);
    Open('[');
    Number(x);
    Number(y);
    Number(width);
    Number(height);
    Close(']');
  }
  void Colour(const char* key, double red, double green, double blue) {
    Key(key);
    Open('[');
    Number(red);
    Number(green);
    Number(blue);
    Close(']');
  }

 private:
  // Adds a comma unless the writer is just after an opening bracket or a key, then clears the flag
  // for the next value.
  void Separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }

  std::string& out_;
  bool first_ = true;
};

// Kinds not listed come out as "unknown" rather than stopping the dump.
const char* KindName(int32_t kind) {
  switch (kind) {
    case TEXT_ITEM_WORD: return "word";
    case TEXT_ITEM_LINE: return "line";
    case TEXT_ITEM_PARAGRAPH: return "paragraph";
    case TEXT_ITEM_TABLE: return "table";
    case TEXT_ITEM_COLUMN: return "column";
    case TEXT_ITEM_BLOCK: return "block";
    case TEXT_ITEM_PAGE: return "page";
  }
  return "unknown";
}

// A link of kind LINK_KIND_NONE writes nothing at all; any other kind is written as its raw
// integer.
void WriteLink(Json& json, int32_t kind, const std::u16string& target) {
  if (kind == LINK_KIND_NONE) return;
  json.Key("link");
  json.Open('{');
  json.Key("kind");
  json.Integer(kind);
  json.Key("target");
  json.String(target);
  json.Close('}');
}

// in_paragraph: the element lies inside an assembled paragraph, so its
// words carry the spacing line assembly gave them. Words outside paragraphs
// (formats that keep raw lines) never had those fields set, and writing
// their defaults would read as if assembly had chosen them.
void WriteElement(Json& json, const CTextBase& element, bool in_paragraph);

// Null children are skipped, so the array holds only present elements.
void WriteList(Json& json, const char* key, const ElementList& list, bool in_paragraph) {
  json.Key(key);
  json.Open('[');
  for (const auto& child : list) {
    if (child) WriteElement(json, *child, in_paragraph);
  }
  json.Close(']');
}

void WriteWord(Json& json, const CTextWord& word) {
  json.Key("text");
  json.String(word.text);
  json.Key("family");
  json.String(word.font.family);
  json.Key("size");
  json.Number(word.font.size);
  json.Key("bold");
  json.Bool(word.font.bold != 0);
  json.Key("italic");
  json.Bool(word.font.italic != 0);
  // Each 0..255 component is divided by 255: 255 gives 1, and 128 gives about 0.502.
  json.Colour("colour", word.colour.red / kFullComponent, word.colour.green / kFullComponent,
              word.colour.blue / kFullComponent);
  WriteLink(json, word.link_kind, word.link_target);
}

void WriteWordSpacing(Json& json, const CTextWord& word) {
  json.Key("char_spacing");
  json.Number(word.char_spacing);
  json.Key("blank_extra_width");
  json.Number(word.blank_extra_width);
  json.Key("horizontal_scale");
  json.Integer(word.horizontal_scale);
  json.Key("blanks_after");
  json.Integer(word.blanks_after);
  json.Key("tab_position");
  json.Number(word.tab_position);
}

void WriteParagraphGeometry(Json& json, const CTextLine& paragraph) {
  json.Key("spacer");
  json.Bool(paragraph.spacer != 0);
  json.Key("line_spacing_rule");
  json.Integer(paragraph.line_spacing_rule);
  json.Key("line_spacing_value");
  json.Number(paragraph.line_spacing_value);
  json.Key("space_before");
  json.Number(paragraph.space_before);
  json.Key("left_indent");
  json.Number(paragraph.left_indent);
  json.Key("right_indent");
  json.Number(paragraph.right_indent);
  json.Key("first_line_indent");
  json.Number(paragraph.first_line_indent);
  json.Key("widest_line_end");
  json.Number(paragraph.widest_line_end);
  const FloatRect& box = paragraph.text_box;
  json.Rect("text_box", box.x, box.y, box.width, box.height);
}

void WriteBorderSide(Json& json, const char* key, float width, const RgbaColor& colour,
                     int32_t style) {
  json.Key(key);
  json.Open('{');
  json.Key("width");
  json.Number(width);
  // Border colours, like path fills and cell shading, are written as stored, without the 0..1
  // scaling applied to word colours.
  json.Colour("colour", colour.red, colour.green, colour.blue);
  json.Key("style");
  json.Integer(style);
  json.Close('}');
}

void WriteCellStyle(Json& json, const CLogicCell& cell) {
  const CellBorderInfo& b = cell.borders;
  json.Key("borders");
  json.Open('{');
  WriteBorderSide(json, "left", b.left_width, b.left_color, b.left_style);
  WriteBorderSide(json, "right", b.right_width, b.right_color, b.right_style);
  WriteBorderSide(json, "top", b.top_width, b.top_color, b.top_style);
  WriteBorderSide(json, "bottom", b.bottom_width, b.bottom_color, b.bottom_style);
  json.Close('}');
  // The model keeps every component 0 for a cell without fill; null tells
  // that apart from a black fill.
  const RgbaColor& s = cell.shading;
  if (s.red == 0 && s.green == 0 && s.blue == 0 && s.alpha == 0) {
    json.Key("shading");
    json.Null();
  } else {
    json.Colour("shading", s.red, s.green, s.blue);
  }
}

void WriteTable(Json& json, const CLogicTable& table, bool in_paragraph) {
  json.Key("row_bounds");
  json.Open('[');
  for (float bound : table.row_bounds) json.Number(bound);
  json.Close(']');
  json.Key("column_bounds");
  json.Open('[');
  for (float bound : table.column_bounds) json.Number(bound);
  json.Close(']');
  json.Key("cells");
  json.Open('[');
  // Null cells are skipped, and a cell with no content writes "content":null. The in_paragraph
  // flag passes unchanged into the cell's content.
  for (const auto& cell : table.cells) {
    if (!cell) continue;
    json.Open('{');
    json.Key("first_row");
    json.Integer(cell->first_row);
    json.Key("first_column");
    json.Integer(cell->first_column);
    json.Key("last_row");
    json.Integer(cell->last_row);
    json.Key("last_column");
    json.Integer(cell->last_column);
    WriteCellStyle(json, *cell);
    json.Key("content");
    if (cell->content) {
      WriteElement(json, *cell->content, in_paragraph);
    } else {
      json.Null();
    }
    json.Close('}');
  }
  json.Close(']');
}

void WriteElement(Json& json, const CTextBase& element, bool in_paragraph) {
  json.Open('{');
  json.Key("type");
  json.Utf8String(KindName(element.kind));
  json.Rect("rect", element.x, element.y, element.width, element.height);
  // The word test comes first, then the table test, then the line test. An element matching none
  // of them gets only its type and rect.
  if (const auto* word = dynamic_cast<const CTextWord*>(&element)) {
    WriteWord(json, *word);
    if (in_paragraph) WriteWordSpacing(json, *word);
  } else if (const CLogicTable* table = AsTable(&element)) {
    WriteTable(json, *table, in_paragraph);
  } else if (const auto* line = dynamic_cast<const CTextLine*>(&element)) {
    // The line's kind picks the list it writes. Lines list "words" and blocks list "columns".
    // Paragraphs write their geometry, then "items" with in_paragraph set, so the words below them
    // gain spacing fields; every other kind writes "items".
    switch (line->kind) {
      case TEXT_ITEM_LINE: WriteList(json, "words", line->words, in_paragraph); break;
      case TEXT_ITEM_BLOCK: WriteList(json, "columns", line->children, in_paragraph); break;
      case TEXT_ITEM_PARAGRAPH:
        WriteParagraphGeometry(json, *line);
        WriteList(json, "items", line->children, true);
        break;
      default: WriteList(json, "items", line->children, in_paragraph); break;
    }
  }
  json.Close('}');
}

// Floating items start again with in_paragraph false, since they lie outside the block tree's
// paragraphs.
void WritePageRecords(Json& json, const CTextPage& page) {
  json.Key("floating");
  json.Open('[');
  for (const auto& item : page.floating_items) {
    if (!item) continue;
    json.Open('{');
    json.Rect("rect", item->rect.x, item->rect.y, item->rect.width, item->rect.height);
    json.Key("rotation");
    json.Integer(item->rotation);
    json.Key("element");
    if (item->element) {
      WriteElement(json, *item->element, false);
    } else {
      json.Null();
    }
    json.Close('}');
  }
  json.Close(']');

  json.Key("images");
  json.Open('[');
  for (const auto& image : page.images) {
    if (!image) continue;
    json.Open('{');
    json.Rect("rect", image->rect.x, image->rect.y, image->rect.width, image->rect.height);
    json.Key("path_id");
    json.Integer(image->path_id);
    WriteLink(json, image->link_kind, image->link_target);
    json.Close('}');
  }
  json.Close(']');

  json.Key("paths");
  json.Open('[');
  for (const auto& path : page.path_objects) {
    if (!path) continue;
    json.Open('{');
    json.Rect("rect", path->bounds.x, path->bounds.y, path->bounds.width, path->bounds.height);
    json.Key("path_id");
    json.Integer(path->path_id);
    json.Key("filled");
    json.Bool(path->filled != 0);
    json.Colour("fill", path->fill_colour.red, path->fill_colour.green, path->fill_colour.blue);
    json.Key("segments");
    // Only the segment count is dumped, not the segments themselves.
    json.Integer(static_cast<int64_t>(path->segments.size()));
    json.Close('}');
  }
  json.Close(']');

  json.Key("links");
  json.Open('[');
  // The links are raw pointers; null ones are skipped.
  for (const CPageLinkRecord* link : page.links) {
    if (link == nullptr) continue;
    json.Open('{');
    json.Rect("rect", link->x, link->y, link->width, link->height);
    json.Key("kind");
    json.Integer(link->kind);
    json.Key("target_page");
    json.Integer(link->target_page);
    json.Key("target");
    json.String(link->target_text);
    json.Close('}');
  }
  json.Close(']');
}

}  // namespace

// Each call starts a fresh writer, so commas between several pages are the caller's task.
void AppendPageJson(std::string& out, int32_t number, const CTextPage* page) {
  Json json(out);
  json.Open('{');
  json.Key("number");
  json.Integer(number);
  if (page == nullptr) {
    json.Key("failed");
    json.Bool(true);
    json.Close('}');
    return;
  }
  json.Key("width");
  json.Number(page->width);
  json.Key("height");
  json.Number(page->height);
  // The top-level blocks start with in_paragraph false; only a paragraph element switches it on
  // for what lies below it.
  WriteList(json, "blocks", page->blocks, false);
  WritePageRecords(json, *page);
  json.Close('}');
}

}  // namespace rezirezu::bench
