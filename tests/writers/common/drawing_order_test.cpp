/*
 * Checks that SortDrawingOrder puts entries in ascending key order, with entries of equal key kept
 * in the order they were given.
 */
#include "writers/common/drawing_order.h"

#include <gtest/gtest.h>

namespace rezirezu::writers {
namespace {

TEST(SortDrawingOrder, AscendingByKeyAndTiesKeepTheirOrder) {
  nsPDFData::CPathObject a, b, c;
  nsPDFData::CPageImage image;
  std::vector<DrawingOrderEntry> entries = {
      {5, true, nullptr, &a}, {2, false, &image, nullptr}, {5, true, nullptr, &b},
      {-1, true, nullptr, &c}};
  // Keys 5, 2, 5, -1 should come out as -1, 2, 5, 5, with a still ahead of b, since both have key
  // 5.
  SortDrawingOrder(entries);
  EXPECT_EQ(entries[0].shape, &c);
  EXPECT_EQ(entries[1].image, &image);
  EXPECT_EQ(entries[2].shape, &a);
  EXPECT_EQ(entries[3].shape, &b);
}

}  // namespace
}  // namespace rezirezu::writers
