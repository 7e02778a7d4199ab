#include "core/advise_round.h"

#include <gtest/gtest.h>

#include "core/advise_links.h"

namespace {

using Loop = core::AdviseRound::Loop;
constexpr std::uintptr_t kItem = 0xC001;

// The library's pass over an item's loops, as far as the server sees it: it
// asks each loop in turn, and stops right after the post of `failsAt`.
std::vector<std::uint32_t> Pass(core::AdviseRound& round, const std::vector<std::uint32_t>& conversations,
                                std::optional<std::uint32_t> failsAt) {
  std::vector<std::uint32_t> posted;
  for (std::uint32_t conversation : conversations) {
    const Loop loop{conversation, kItem, 1};
    if (!round.Due(loop)) continue;
    round.Fed(loop);
    if (failsAt == conversation) return posted;
    posted.push_back(conversation);
  }
  return posted;
}

TEST(AdviseRound, APassRunAgainAfterAFailedPostFeedsEveryOtherLoopOnce) {
  core::AdviseRound round;
  const std::vector<std::uint32_t> newestFirst = {5, 4, 3, 2, 1};
  round.Begin();
  EXPECT_EQ(Pass(round, newestFirst, 3), (std::vector<std::uint32_t>{5, 4}));
  EXPECT_EQ(round.TakeAnswered(), 3u);  // the failed post's loop was answered too
  EXPECT_EQ(round.PassFailed(), 3u);
  EXPECT_EQ(Pass(round, newestFirst, std::nullopt), (std::vector<std::uint32_t>{2, 1}));
  EXPECT_EQ(round.TakeAnswered(), 2u);
  round.End();

  // The next round feeds all but the refused conversation, until it ends.
  round.Begin();
  EXPECT_EQ(Pass(round, newestFirst, std::nullopt), (std::vector<std::uint32_t>{5, 4, 2, 1}));
  round.End();
  round.Forget(3);
  round.Begin();
  EXPECT_EQ(Pass(round, newestFirst, std::nullopt), newestFirst);
}

TEST(AdviseRound, ALoopIsOneFormatOfOneItemOnOneConversation) {
  core::AdviseRound round;
  round.Begin();
  round.Fed({7, kItem, 1});
  EXPECT_FALSE(round.Due({7, kItem, 1}));
  EXPECT_TRUE(round.Due({7, kItem, 13}));
  EXPECT_TRUE(round.Due({7, kItem + 1, 1}));
  round.End();
  EXPECT_TRUE(round.Due({7, kItem, 1}));  // a new round feeds it again
}

TEST(AdviseRound, AFailedPassWithNoLoopAnsweredRefusesNobody) {
  core::AdviseRound round;
  round.Begin();
  EXPECT_EQ(round.PassFailed(), std::nullopt);
  round.Fed({2, kItem, 1});
  EXPECT_EQ(round.PassFailed(), 2u);
  EXPECT_EQ(round.PassFailed(), std::nullopt);  // one failure, one refusal
  round.End();
  round.Fed({4, kItem, 1});  // out of a round nothing is recorded
  EXPECT_EQ(round.TakeAnswered(), 0u);
  EXPECT_TRUE(round.Due({4, kItem, 1}));
}

TEST(AdviseRound, KeepsAConversationHandleWhole) {
  // A 64-bit library's handles may differ only above their low 32 bits.
  if constexpr (sizeof(std::uintptr_t) < 8) GTEST_SKIP() << "handles are 32 bits wide here";
  const std::uintptr_t low = 0x1234;
  const auto high = static_cast<std::uintptr_t>(std::uint64_t{0x1'0000'1234});
  core::AdviseRound round;
  round.Begin();
  round.Fed({high, kItem, 1});
  EXPECT_TRUE(round.Due({low, kItem, 1}));
  EXPECT_EQ(round.PassFailed(), high);
}

TEST(AdviseLinks, ListsTheLoopsOnOneItem) {
  core::AdviseLinks links;
  links.Start(2, "MyAdvise", 1);
  links.Start(2, "MyAdvise", 13);
  links.Start(1, "MyAdvise", 1);
  links.Start(3, "MyAdvisee", 1);
  links.Start(4, "MyAdvis", 1);
  using Loops = std::vector<core::AdviseLinks::Loop>;
  EXPECT_EQ(links.LoopsOn("MyAdvise"), (Loops{{1, 1}, {2, 1}, {2, 13}}));
  EXPECT_EQ(links.LoopsOn("Nothing"), Loops{});
}

}  // namespace
