#pragma once
// The one way the package writers produce XML.
//
// Markup (tag names, attribute names, fixed fragments, line feeds and
// indents) can only be given as compile-time literals (XmlLiteral); every
// text and attribute value that may come from a document goes through Text()
// or Attribute(), which escape it. So no text from a PDF can change the
// structure of a part, whatever it holds.
//
// Output is UTF-8, appended to a caller's string (the caller decides when to
// flush it to a file). Escaping: "&", "<", ">" and '"' become entities, in
// text and attribute values alike; characters XML 1.0 forbids (U+0000-U+0008,
// U+000B, U+000C, U+000E-U+001F, U+FFFE, U+FFFF, unpaired surrogates) are
// dropped. Word parts also write the bullet U+2022 as "&#183;"
// (XmlWriter::Options::bullet_as_middle_dot).
//
// Markup written ahead of its place (a table's cells before the rows that
// hold them are complete) goes into an XmlFragment through a writer of its
// own and is placed with Fragment(); only an XmlWriter can fill a fragment.
//
// Two ways to use it, freely mixed:
//  - element by element: StartElement("a:p") ... Attribute(...) ...
//    StartElement/Text ... EndElement(). The writer closes a pending start
//    tag with ">" when content follows, and EndElement writes "/>" (or " />"
//    with Options::blank_before_empty_end) for an element without content.
//  - fragment by fragment, for parts whose exact bytes matter: Markup()
//    writes a literal as it is, Text()/Attribute values are escaped.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rezirezu::writers {

// A piece of markup fixed at compile time. The constructor is consteval, so a
// runtime string cannot become markup by mistake.
class XmlLiteral {
 public:
  template <std::size_t N>
  consteval XmlLiteral(const char (&text)[N]) : text_(text, N - 1) {}  // NOLINT: implicit on purpose
  constexpr std::string_view view() const { return text_; }

 private:
  std::string_view text_;
};

class XmlWriter;

// Markup an XmlWriter wrote into a buffer of its own, to be placed into
// another writer's output later.
class XmlFragment {
 public:
  XmlFragment() = default;
  // Works in `buffer`'s memory (its text dropped, its capacity kept) and
  // gives the memory back when the fragment goes, so a buffer kept from
  // page to page is neither grown nor faulted in again. A null buffer
  // lends nothing.
  explicit XmlFragment(std::string* buffer) : lender_(buffer) {
    if (lender_ != nullptr) {
      text_ = std::move(*lender_);
      text_.clear();
    }
  }
  XmlFragment(XmlFragment&& other) noexcept
      : text_(std::move(other.text_)), lender_(std::exchange(other.lender_, nullptr)) {}
  XmlFragment& operator=(XmlFragment&& other) noexcept {
    if (this != &other) {
      GiveBack();
      text_ = std::move(other.text_);
      lender_ = std::exchange(other.lender_, nullptr);
    }
    return *this;
  }
  ~XmlFragment() { GiveBack(); }

  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  std::string_view view() const { return text_; }
  void clear() { text_.clear(); }

 private:
  friend class XmlWriter;
  void GiveBack() noexcept {
    if (lender_ == nullptr) return;
    text_.clear();
    *lender_ = std::move(text_);
    lender_ = nullptr;
  }
  std::string text_;
  std::string* lender_ = nullptr;
};

class XmlWriter {
 public:
  struct Options {
    bool bullet_as_middle_dot = false;     // U+2022 written as "&#183;"
    bool blank_before_empty_end = false;   // EndElement writes " />" instead of "/>"
  };

  explicit XmlWriter(std::string& out) : out_(out) {}
  XmlWriter(std::string& out, Options options) : out_(out), options_(options) {}
  // Writes into the fragment (appending to what it holds).
  XmlWriter(XmlFragment& fragment, Options options) : out_(fragment.text_), options_(options) {}

  // <?xml version="1.0" encoding="UTF-8" standalone="yes"?> followed by a line feed
  // unless `line_feed` is false.
  void Declaration(bool line_feed = true);

  // --- element by element ---
  void StartElement(XmlLiteral tag);
  void Attribute(XmlLiteral name, std::u16string_view value);
  void Attribute(XmlLiteral name, std::string_view utf8_value);
  void Attribute(XmlLiteral name, const char* utf8_value) { Attribute(name, std::string_view(utf8_value)); }
  void Attribute(XmlLiteral name, long long value);
  void Attribute(XmlLiteral name, int value) { Attribute(name, static_cast<long long>(value)); }
  // Closes the innermost open element.
  void EndElement();
  // Closes elements until `depth` remain open.
  void EndElementsTo(std::size_t depth);
  std::size_t Depth() const { return open_.size(); }
  // <tag>text</tag> as one call.
  void TextElement(XmlLiteral tag, std::u16string_view text);
  void TextElement(XmlLiteral tag, std::string_view utf8_text);

  // --- content and fragments ---
  void Text(std::u16string_view text);
  void Text(std::string_view utf8_text);
  void Text(const char* utf8_text) { Text(std::string_view(utf8_text)); }
  // Text with the bullet U+2022 written as it is, whatever the options say.
  void TextKeepingBullet(std::u16string_view text);
  // A decimal number as content (or inside a value opened by Markup).
  void Number(long long value);
  // Literal markup, written as it is; a pending start tag stays open, so a
  // fixed attribute can be added with Markup(" xml:space=\"preserve\"").
  void Markup(XmlLiteral markup);
  // A line feed followed by `depth` tabs.
  void Indent(int depth);
  // An escaped attribute value without its name and quotes, for fragments
  // written with Markup("<w:t a=\"") ... AttributeValue(v) ... Markup("\">").
  void AttributeValue(std::u16string_view value);
  void AttributeValue(std::string_view utf8_value);
  // Markup an XmlWriter wrote into a fragment, as it is.
  void Fragment(const XmlFragment& fragment);
  // Part of it: bytes `from` to `to` (clamped to its size), positions its
  // writer's Output().size() had between two pieces of markup, so that
  // other markup can go between the parts.
  void Fragment(const XmlFragment& fragment, std::size_t from, std::size_t to);

  std::string& Output() { return out_; }

 private:
  void ClosePendingStart();
  void AppendNumber(long long value);
  void AppendEscaped(std::u16string_view text);
  void AppendEscaped(std::string_view utf8_text);

  std::string& out_;
  Options options_;
  std::vector<std::string_view> open_;  // tags of open elements (literals: static storage)
  bool start_pending_ = false;          // "<tag" written, ">" not yet
};

// The escaped UTF-8 form of a text, as XmlWriter writes it.
std::string EscapeXml(std::u16string_view text, bool bullet_as_middle_dot = false);
std::string EscapeXml(std::string_view utf8_text, bool bullet_as_middle_dot = false);

}  // namespace rezirezu::writers
