#include "core/display_timing.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayTiming, SmallTextsFollowQuicklyLargeOnesWaitLongerTheLargerTheyAre) {
  for (std::size_t bytes : {std::size_t{0}, std::size_t{3}, std::size_t{1024}, std::size_t{16 * 1024}}) {
    const core::DisplayTiming timing = core::DisplayTimingFor(bytes);
    EXPECT_LE(timing.quietMs, 100u) << bytes;
    EXPECT_EQ(timing.mostBehindMs, 250u) << bytes;
  }
  std::uint32_t previous = 0;
  for (std::size_t bytes : {std::size_t{16 * 1024 + 1}, std::size_t{1} << 20, std::size_t{4} << 20, std::size_t{16} << 20}) {
    const core::DisplayTiming timing = core::DisplayTimingFor(bytes);
    EXPECT_EQ(timing.mostBehindMs, 0u) << bytes;  // never while messages keep coming
    EXPECT_GE(timing.quietMs, previous) << bytes;
    previous = timing.quietMs;
  }
  EXPECT_GT(core::DisplayTimingFor(std::size_t{16} << 20).quietMs, core::DisplayTimingFor(std::size_t{1} << 20).quietMs);
}

}  // namespace
