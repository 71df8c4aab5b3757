#include "writers/common/page_positions.h"

#include <gtest/gtest.h>

#include <string>

namespace rezirezu::writers {
namespace {

TEST(PagePositions, PageNumbersAndLinkTargetsGiveSelectionPositions) {
  // PDF pages 5, 7, 2 and 7 again, converted in that order.
  const PagePositions positions({5, 7, 2, 7});
  EXPECT_EQ(positions.PositionOf(5), 1);
  EXPECT_EQ(positions.PositionOf(7), 2);  // a repeated page keeps its first place
  EXPECT_EQ(positions.PositionOf(2), 3);
  EXPECT_EQ(positions.PositionOf(4), 0);

  const struct {
    std::u16string target;
    int position;
  } cases[] = {
      {u"7", 2},           {u"007", 2},         {u"4", 0},  // not converted
      {u"", 0},            {u"0", 0},           {u"-5", 0},
      {u"+5", 0},          {u" 5", 0},          {u"5x", 0},
      {u"\uff15", 0},      // a full-width digit is no page number
      {u"99999999999", 0},  // longer than any page number
      {u"4294967301", 0},   // would wrap to 5 in 32 bits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(positions.PositionOfTarget(c.target), c.position)
        << std::string(c.target.begin(), c.target.end());
  }
}

}  // namespace
}  // namespace rezirezu::writers
