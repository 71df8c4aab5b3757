// The small letters the sheet rules read as going on with a text, in the
// alphabets beyond ASCII as in ASCII.
#include <gtest/gtest.h>

#include "writers/sheet/letter_case.h"

namespace rezirezu::sheet {
namespace {

TEST(LetterCase, SmallLettersOfEveryAlphabetGoOn) {
  // Latin with accents and ß, the two ends of the alternating Latin
  // blocks, Greek with and without tonos and the final sigma, Cyrillic,
  // Armenian, full-width Latin.
  for (const char16_t c : u"aezéßüÿāžǎǿẁỹάμςωджёяѣӂաｅ") {
    if (c == 0) continue;
    EXPECT_TRUE(IsLowerCaseLetter(c)) << static_cast<int>(c);
  }
  // Their capitals, digits, punctuation, and letters of scripts without
  // case.
  for (const char16_t c : u"AEZÉÜŸĀŽǍǾẀỸΆΜΣΩДЖЁЯѢӁԱＥ09(’·中あ") {
    if (c == 0) continue;
    EXPECT_FALSE(IsLowerCaseLetter(c)) << static_cast<int>(c);
  }
  EXPECT_TRUE(BeginsInLowerCase(u"über"));
  EXPECT_FALSE(BeginsInLowerCase(u"Über"));
  EXPECT_FALSE(BeginsInLowerCase(u""));
}

}  // namespace
}  // namespace rezirezu::sheet
