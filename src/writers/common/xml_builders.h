#pragma once
// Element and attribute texts for the package writers.
//
// The writers build each XML part as one string, with no DOM: they make an
// element, insert its children before its first "</", then insert it into
// its parent, so a parent must be complete before it goes into its own
// parent. The exact spacing of each builder (a blank before "/>" or not, a
// blank before an attribute or not) is part of what the writers rely on.
// Nothing here escapes: callers pass names and values already escaped
// (EscapeXmlText).
#include <span>
#include <string>
#include <string_view>

namespace rezirezu::writers {

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?> with no line feed.
std::u16string XmlDeclaration();

// "<tag></tag>"; the tag text is used as it is in both tags.
std::u16string ElementOpenClose(std::u16string_view tag);
// "<tag />", a blank before the slash.
std::u16string EmptyElement(std::u16string_view tag);
// "<tag/>".
std::u16string EmptyElementNoSpace(std::u16string_view tag);

// name="value", no leading blank.
std::u16string Attribute(std::u16string_view name, std::u16string_view value);
// The same with one blank in front.
std::u16string AttributeWithSpace(std::u16string_view name, std::u16string_view value);
// name="value" with the value in decimal.
std::u16string IntAttribute(std::u16string_view name, int value);

// "<tag" attributes "/>" when self-closing, else "<tag" attributes "></tag>".
std::u16string ElementWithAttributeList(bool self_closing, std::u16string_view tag,
                                        std::u16string_view attributes);
// The same with AttributeWithSpace of each pair, in argument order.
std::u16string ElementWithAttribute(bool self_closing, std::u16string_view tag,
                                    std::u16string_view name, std::u16string_view value);
std::u16string ElementWith2Attributes(bool self_closing, std::u16string_view tag,
                                      std::u16string_view name1, std::u16string_view value1,
                                      std::u16string_view name2, std::u16string_view value2);
std::u16string ElementWith3Attributes(bool self_closing, std::u16string_view tag,
                                      std::u16string_view name1, std::u16string_view value1,
                                      std::u16string_view name2, std::u16string_view value2,
                                      std::u16string_view name3, std::u16string_view value3);
// Parallel lists of names and values; entries 0 .. count - 1 are used, no
// more than either list holds, none when the count is 0 or less.
std::u16string ElementWithAttributes(std::span<const std::u16string_view> names,
                                     std::span<const std::u16string_view> values, int count,
                                     bool self_closing, std::u16string_view tag);

// "<tag>" content "</tag>".
std::u16string ElementWithContent(std::u16string_view tag, std::u16string_view content);

// A copy of the text with the insertion placed before the first occurrence
// of the marker; an empty text when the marker does not occur.
std::u16string InsertBeforeMarker(std::u16string_view text, std::u16string_view insertion,
                                  std::u16string_view marker);
// The same in place; the target stays as it is when the marker does not
// occur (and the result is false).
bool InsertBeforeMarkerInPlace(std::u16string& target, std::u16string_view insertion,
                               std::u16string_view marker);

// Upper-case hexadecimal without leading zeros; a negative value prints its
// 32-bit two's-complement form.
std::u16string IntToHexUpper(int value);
// Two upper-case hexadecimal digits of a colour component, truncated toward
// zero and clamped to 0..255 (a component outside it is no colour).
std::u16string ByteToHex(float component);
// ByteToHex of each component, in argument order.
std::u16string FloatRgbToHex(float red, float green, float blue);
// c1 + c2 * 256 + c3 * 65536 (each term truncated, components clamped to
// 0..255) as six upper-case hexadecimal digits: (255, 0, 0) gives "0000FF".
std::u16string PackedRgbToHex(float c1, float c2, float c3);

}  // namespace rezirezu::writers
