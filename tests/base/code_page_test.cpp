#include "base/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace rezirezu::base {
namespace {

TEST(ChineseCharset, WritesCodePage936BytesAndKeepsWhatThatCodePageLacks) {
  // Characters code page 936 has come out as its bytes.
  EXPECT_EQ(EncodeCharset(u"a中文,", kChineseCharset), "a\xD6\xD0\xCE\xC4,");
  // Latin letters it lacks would have cut a CSV file short; they survive.
  const std::u16string csv = u"\"España, Łódź\",\"Straße\",\n";
  const std::string bytes = EncodeCharset(csv, kChineseCharset);
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  EXPECT_EQ(DecodeCharset(bytes, kChineseCharset), csv);
  EXPECT_EQ(EncodeCharset(u"€", kChineseCharset), "\xA2\xE3");
  EXPECT_EQ(DecodeCharset(EncodeCharset(u"\U0001F600", kChineseCharset), kChineseCharset),
            u"\U0001F600");
}

TEST(Charset, ReplacesWhatCannotBeConvertedAndGoesOn) {
  EXPECT_EQ(EncodeCharset(u"a€b\U0001F600c", "ISO-8859-1"), "a?b?c");
  // An unpaired surrogate is not the end of the text.
  EXPECT_EQ(DecodeCharset(EncodeCharset(std::u16string{u'x', 0xD800, u'y'}, kChineseCharset),
                          kChineseCharset),
            u"x\uFFFDy");
  // A broken byte and a sequence cut off at the end each give U+FFFD.
  EXPECT_EQ(DecodeCharset("a\xFF" "b\xD6", kChineseCharset), u"a\uFFFDb\uFFFD");
  EXPECT_EQ(EncodeCharset(u"", kChineseCharset), "");
}

TEST(Charset, UnknownCharsetGivesNothing) {
  EXPECT_EQ(EncodeCharset(u"abc", "NO-SUCH-CHARSET"), "");
  EXPECT_EQ(DecodeCharset("abc", "NO-SUCH-CHARSET"), u"");
}

TEST(Charset, LongTextIsConvertedWhole) {
  std::u16string text;
  for (int i = 0; i < 5000; ++i) text += u"中é";
  const std::string bytes = EncodeCharset(text, kChineseCharset);
  EXPECT_EQ(DecodeCharset(bytes, kChineseCharset), text);
}

}  // namespace
}  // namespace rezirezu::base
