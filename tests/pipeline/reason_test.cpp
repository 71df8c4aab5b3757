// The Image Option setting a too-large page's reason names: the largest
// slider percentage whose resolution fits, or none below the slider's least.
#include <gtest/gtest.h>

#include "pipeline/reason.h"

namespace rezirezu::test {
namespace {

using pipeline::LargestPercentWithin;
using pipeline::Reason;
using pipeline::ReasonKind;

TEST(ReasonTest, TheLargestPercentageThatFitsAResolution) {
  const struct {
    double dpi;
    int percent;
  } cases[] = {
      {61, 64},     // 64 % is 61.44 dpi, truncated to 61; 65 % is 62
      {384, 400},   // the slider's top
      {3600, 400},  // more than the slider offers
      {48, 51},     // 50 and 51 % both come to 48 dpi
      {47.9, 0},    // below it: no setting works
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LargestPercentWithin(c.dpi), c.percent) << c.dpi;
}

TEST(ReasonTest, TooLargeSentencesNameTheSettingOrThatNoneWorks) {
  EXPECT_EQ(pipeline::ReasonSentence({ReasonKind::kPageTooLarge, 2, 61}),
            u"Page 2 is too large to render at this resolution; the largest resolution that "
            u"works for it is 61 dpi (Image Option: 64 % or less).");
  EXPECT_EQ(pipeline::ReasonSentence({ReasonKind::kPageTooLarge, 2, 30}),
            u"Page 2 is too large to render at this resolution; the largest resolution that "
            u"works for it is 30 dpi (below every Image Option setting).");
  // A file's reasons read as one text, each sentence whole.
  EXPECT_EQ(pipeline::ReasonSentences({Reason{ReasonKind::kFirstPageDamaged, 1},
                                       Reason{ReasonKind::kNoOtherPageConverted}}),
            u"Page 1 is damaged; nothing of it could be read. No other selected page could be "
            u"converted either.");
}

}  // namespace
}  // namespace rezirezu::test
