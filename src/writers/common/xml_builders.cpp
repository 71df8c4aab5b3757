/*
 * Builds XML texts by joining string pieces: each element builder ends in ElementWithAttributeList
 * or in a Join of fixed pieces, and the attribute builders differ only in a leading blank.
 * InsertBeforeMarker lets a caller nest a finished element into its parent at the first occurrence
 * of a marker. The colour helpers turn float components into upper-case hexadecimal, one component
 * at a time (ByteToHex) or packed into one number (PackedRgbToHex). Nothing is escaped or checked
 * here.
 */
#include "writers/common/xml_builders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "writers/common/output_numbers.h"

namespace rezirezu::writers {

namespace {

// The start of every closing tag these builders write.
constexpr std::u16string_view kClosingTagStart = u"</";
constexpr int kColourMax = 255;
constexpr int kPackedHexDigits = 6;

// Truncates a colour component toward zero into 0..255; NaN gives 0.
int ColourComponent(float component) {
  // The negated test sends NaN and every value at or below 0 to 0: -3.7 gives 0, 254.9 gives 254
  // and 300 gives 255.
  if (!(component > 0.0f)) return 0;
  if (component >= static_cast<float>(kColourMax)) return kColourMax;
  return static_cast<int>(component);
}

std::u16string HexUpper(std::uint32_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text;
  // A do/while loop is used so that 0 still yields one digit, "0". Digits are put in front, least
  // significant first: 0x1A3 builds "3", then "A3", then "1A3".
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

// Concatenates the pieces, in the order given, into one new string.
std::u16string Join(std::initializer_list<std::u16string_view> parts) {
  std::u16string text;
  for (std::u16string_view part : parts) text += part;
  return text;
}

}  // namespace

std::u16string XmlDeclaration() {
  return u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
}

std::u16string ElementOpenClose(std::u16string_view tag) {
  return Join({u"<", tag, u">", kClosingTagStart, tag, u">"});
}

std::u16string EmptyElement(std::u16string_view tag) { return Join({u"<", tag, u" />"}); }

std::u16string EmptyElementNoSpace(std::u16string_view tag) { return Join({u"<", tag, u"/>"}); }

std::u16string Attribute(std::u16string_view name, std::u16string_view value) {
  return Join({name, u"=\"", value, u"\""});
}

std::u16string AttributeWithSpace(std::u16string_view name, std::u16string_view value) {
  return Join({u" ", name, u"=\"", value, u"\""});
}

std::u16string IntAttribute(std::u16string_view name, int value) {
  return Attribute(name, FormatInteger(value, 10));
}

std::u16string ElementWithAttributeList(bool self_closing, std::u16string_view tag,
                                        std::u16string_view attributes) {
  // The attribute text follows the tag name directly, so it must carry its own leading blank
  // (AttributeWithSpace); an empty list gives "<tag/>".
  if (self_closing) return Join({u"<", tag, attributes, u"/>"});
  return Join({u"<", tag, attributes, u">", kClosingTagStart, tag, u">"});
}

std::u16string ElementWithAttribute(bool self_closing, std::u16string_view tag,
                                    std::u16string_view name, std::u16string_view value) {
  return ElementWithAttributeList(self_closing, tag, AttributeWithSpace(name, value));
}

std::u16string ElementWith2Attributes(bool self_closing, std::u16string_view tag,
                                      std::u16string_view name1, std::u16string_view value1,
                                      std::u16string_view name2, std::u16string_view value2) {
  return ElementWithAttributeList(
      self_closing, tag, AttributeWithSpace(name1, value1) + AttributeWithSpace(name2, value2));
}

std::u16string ElementWith3Attributes(bool self_closing, std::u16string_view tag,
                                      std::u16string_view name1, std::u16string_view value1,
                                      std::u16string_view name2, std::u16string_view value2,
                                      std::u16string_view name3, std::u16string_view value3) {
  return ElementWithAttributeList(self_closing, tag,
                                  AttributeWithSpace(name1, value1) +
                                      AttributeWithSpace(name2, value2) +
                                      AttributeWithSpace(name3, value3));
}

std::u16string ElementWithAttributes(std::span<const std::u16string_view> names,
                                     std::span<const std::u16string_view> values, int count,
                                     bool self_closing, std::u16string_view tag) {
  std::u16string attributes;
  // A count above either list's length is cut to the shorter list, so count 5 with 3 names and 2
  // values uses 2 pairs. The cast happens only after count > 0, so a negative count cannot wrap
  // into a huge size.
  const std::size_t used =
      count > 0 ? std::min({static_cast<std::size_t>(count), names.size(), values.size()}) : 0;
  for (std::size_t i = 0; i < used; ++i) attributes += AttributeWithSpace(names[i], values[i]);
  return ElementWithAttributeList(self_closing, tag, attributes);
}

std::u16string ElementWithContent(std::u16string_view tag, std::u16string_view content) {
  return Join({u"<", tag, u">", content, kClosingTagStart, tag, u">"});
}

std::u16string InsertBeforeMarker(std::u16string_view text, std::u16string_view insertion,
                                  std::u16string_view marker) {
  std::u16string copy(text);
  // When the marker is missing, the copy is dropped and an empty text is returned, unlike the
  // in-place form, which leaves its target as it is.
  if (!InsertBeforeMarkerInPlace(copy, insertion, marker)) return {};
  return copy;
}

bool InsertBeforeMarkerInPlace(std::u16string& target, std::u16string_view insertion,
                               std::u16string_view marker) {
  // Only the first occurrence counts. Inserting "<b/>" before "</" in "<a><c></c></a>" lands
  // inside <c>, which is why a child must be complete before it goes into its parent.
  const std::size_t at = target.find(marker);
  if (at == std::u16string::npos) return false;
  target.insert(at, insertion);
  return true;
}

// The cast to uint32_t makes -1 print as "FFFFFFFF".
std::u16string IntToHexUpper(int value) { return HexUpper(static_cast<std::uint32_t>(value)); }

std::u16string ByteToHex(float component) {
  std::u16string text = HexUpper(static_cast<std::uint32_t>(ColourComponent(component)));
  // A single digit is padded to two, so 10 gives "0A".
  if (text.size() < 2) text.insert(text.begin(), u'0');
  return text;
}

std::u16string FloatRgbToHex(float red, float green, float blue) {
  return ByteToHex(red) + ByteToHex(green) + ByteToHex(blue);
}

std::u16string PackedRgbToHex(float c1, float c2, float c3) {
  // Each term is truncated on its own, then the sum, as the colour was
  // always packed. Scaling by a power of two is exact in float; the sum is
  // taken in double so that no float rounding carries it past a digit.
  const auto clamp = [](float c) {
    // NaN is tested first because std::clamp compares only, and NaN would come back unchanged.
    return std::isnan(c) ? 0.0f : std::clamp(c, 0.0f, static_cast<float>(kColourMax));
  };
  // For (1.5, 2.5, 3.5), 3.5 * 65536 gives 229376 and 2.5 * 256 gives 640, which sum to 230016.
  // Adding 1.5 and truncating gives 230017 = 0x38281, which is padded to "038281".
  const auto p = static_cast<std::int64_t>(std::trunc(clamp(c3) * 65536.0f)) +
                 static_cast<std::int64_t>(std::trunc(clamp(c2) * 256.0f));
  const auto packed = static_cast<std::uint32_t>(std::trunc(static_cast<double>(p) + clamp(c1)));
  std::u16string text = HexUpper(packed);
  // Pads at the front to six digits. The largest sum, 255 * 65536 + 255 * 256 + 255 = 0xFFFFFF,
  // never needs more than six.
  if (text.size() < kPackedHexDigits) text.insert(0, kPackedHexDigits - text.size(), u'0');
  return text;
}

}  // namespace rezirezu::writers
