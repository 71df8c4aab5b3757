// Link targets made fit to stand in a URI, encoded once.
#include "writers/common/uri_encoding.h"

#include <gtest/gtest.h>

namespace rezirezu::writers {
namespace {

TEST(PercentEncodeUri, EncodesWhatAUriMayNotHoldAndNothingElse) {
  const struct {
    std::u16string_view target;
    std::u16string_view encoded;
  } cases[] = {
      {u"https://example.com/a?b=1&c=2#top", u"https://example.com/a?b=1&c=2#top"},
      {u"https://example.com/say \"hi\"", u"https://example.com/say%20%22hi%22"},
      {u"https://example.com/<tag>\\^`{|}", u"https://example.com/%3Ctag%3E%5C%5E%60%7B%7C%7D"},
      // Already encoded stays; a bare percent sign is encoded.
      {u"https://example.com/a%20b%zz%4", u"https://example.com/a%20b%25zz%254"},
      // A second "#" cannot stand in a URI.
      {u"https://example.com/#a#b", u"https://example.com/#a%23b"},
      {u"mailto:a\tb\x7F", u"mailto:a%09b%7F"},
      // Letters beyond ASCII stay readable; the no-break space and unpaired
      // surrogates do not.
      {u"https://example.com/caf\u00E9\u00A0\U0001F600", u"https://example.com/caf\u00E9%C2%A0\U0001F600"},
      {u"https://example.com/\xD800x", u"https://example.com/%EF%BF%BDx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PercentEncodeUri(c.target), c.encoded);
    // Encoding is done once: the result passes through unchanged.
    EXPECT_EQ(PercentEncodeUri(c.encoded), c.encoded);
  }
}

}  // namespace
}  // namespace rezirezu::writers
