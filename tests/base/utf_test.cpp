/*
 * Checks the UTF conversions both ways, byte for byte. Each ill-formed part of the input becomes
 * U+FFFD and decoding goes on after it. Paths built from UTF-16 must reach the file system as
 * UTF-8 names and come back unchanged.
 */
#include "base/utf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fixtures/temp_dir.h"

namespace rezirezu::base {
namespace {

struct DecodeCase {
  const char* label;
  std::string utf8;
  std::u16string utf16;
};

// A truncated but otherwise valid start gives one U+FFFD in total. Bytes that can never begin a
// valid sequence, as in overlong forms, encoded surrogates and values above U+10FFFF, give one
// each: the three-byte overlong case yields three.
TEST(Utf8ToUtf16, DecodesWellFormedAndReplacesEachIllFormedSubpart) {
  const DecodeCase cases[] = {
      {"ascii with embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two, three and four bytes", "\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80", u"ß€\U0001F600"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"truncated three-byte sequence before ascii", "\xE2\x82" "A", u"\uFFFD" "A"},
      {"truncated at end of text", "ok\xF0\x9F\x98", u"ok\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes that never occur", "\xFE\xFF", u"\uFFFD\uFFFD"},
  };
  // The label is printed with any mismatch, so a failing case is named.
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.label;
  }
}

TEST(Utf16ToUtf8, EncodesPairsAndReplacesUnpairedSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"Łódź \U0001F600"), "\xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80");
  // A high surrogate at the end, a low one alone, and a high one followed by
  // an ordinary character each become U+FFFD; nothing after them is lost.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD800}), "a\xEF\xBF\xBD");
  // A low surrogate with nothing before it is replaced alone, and the 'b' after it survives.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00, u'b'}), "\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, u'c', 0xD83D, 0xDE00}),
            "\xEF\xBF\xBD" "c\xF0\x9F\x98\x80");
}

// The file is written through the path built from UTF-16 and then listed back, so both directions
// of the conversion are checked against what the file system really stored.
TEST(Utf, NonAsciiPathsRoundTripThroughTheFileSystem) {
  test::TempDir dir;
  const std::u16string folder = PathToUtf16(dir.path()) + u"/Straße";
  const std::filesystem::path file = PathFromUtf16(folder + u"/Łódź.docx");
  std::filesystem::create_directory(PathFromUtf16(folder));
  std::ofstream(file) << "x";

  ASSERT_TRUE(std::filesystem::exists(file));
  const auto listed = std::filesystem::directory_iterator(PathFromUtf16(folder))->path();
  // native() gives the raw UTF-8 bytes, proving that nothing was re-encoded on the way to the
  // disk.
  EXPECT_EQ(listed.filename().native(), "\xC5\x81\xC3\xB3\x64\xC5\xBA.docx");
  EXPECT_EQ(PathToUtf16(listed), folder + u"/Łódź.docx");
}

}  // namespace
}  // namespace rezirezu::base
