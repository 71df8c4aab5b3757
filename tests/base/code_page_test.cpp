#include "base/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace rezirezu::base {
namespace {

TEST(Charset, DecodesMultiByteTextWhole) {
  EXPECT_EQ(DecodeCharset("a\xD6\xD0\xCE\xC4,", "GBK"), u"a中文,");
  EXPECT_EQ(DecodeCharset("", "GBK"), u"");
  // Longer than one conversion buffer: nothing is lost at the seams.
  std::string bytes;
  std::u16string text;
  for (int i = 0; i < 5000; ++i) {
    bytes += "\xD6\xD0" "e";
    text += u"中e";
  }
  EXPECT_EQ(DecodeCharset(bytes, "GBK"), text);
}

TEST(Charset, ReplacesWhatCannotBeConvertedAndGoesOn) {
  // A broken byte and a sequence cut off at the end each give U+FFFD.
  EXPECT_EQ(DecodeCharset("a\xFF" "b\xD6", "GBK"), u"a\uFFFDb\uFFFD");
}

TEST(Charset, UnknownCharsetGivesNothing) {
  EXPECT_EQ(DecodeCharset("abc", "NO-SUCH-CHARSET"), u"");
}

}  // namespace
}  // namespace rezirezu::base
