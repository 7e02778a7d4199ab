#include "core/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(Twips, ConvertLikeMulDivRoundingToNearest) {
  struct Case {
    int twips;
    int dpi;
    int pixels;
  };
  const Case cases[] = {
      {15, 96, 1},     {7665, 96, 511},  {5250, 96, 350},  {10000, 96, 667},
      {7, 96, 0},      {8, 96, 1},       {1440, 120, 120}, {7665, 120, 639},
      {7665, 144, 767}, {0, 96, 0},      {-15, 96, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
  }
}

TEST(Twips, FontHeights) {
  EXPECT_EQ(core::PointsToFontHeight(8.25, 96), -11);
  EXPECT_EQ(core::PointsToFontHeight(11.25, 96), -15);
  EXPECT_EQ(core::PointsToFontHeight(8.25, 120), -14);
}

}  // namespace
