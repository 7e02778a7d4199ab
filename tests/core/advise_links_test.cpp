#include "core/advise_links.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<core::AdviseLinks::ItemLinks>;

TEST(AdviseLinks, CountsLoopsPerItemAcrossConversationsAndFormats) {
  core::AdviseLinks links;
  links.Start(1, "MyAdvise", 1);
  links.Start(2, "MyAdvise", 1);
  links.Start(2, "MyAdvise", 13);  // a second format is a second loop
  links.Start(3, "MyRequest", 1);
  links.Start(1, "MyAdvise", 1);   // a repeated start is still one loop
  EXPECT_EQ(links.Items(), (Items{{"MyAdvise", 3}, {"MyRequest", 1}}));

  links.Stop(2, "MyAdvise", 13);
  links.Stop(9, "MyAdvise", 1);  // unknown loops are ignored
  EXPECT_EQ(links.Items(), (Items{{"MyAdvise", 2}, {"MyRequest", 1}}));
}

TEST(AdviseLinks, DisconnectDropsEveryLoopOfTheConversation) {
  core::AdviseLinks links;
  links.Start(1, "MyAdvise", 1);
  links.Start(1, "MyRequest", 1);
  links.Start(2, "MyAdvise", 1);
  links.Start(3, "MyAdvise", 13);
  EXPECT_EQ(links.Conversations(), (std::vector<std::uintptr_t>{1, 2, 3}));  // each once
  links.Drop(1);
  links.Drop(3);
  EXPECT_EQ(links.Items(), (Items{{"MyAdvise", 1}}));
  EXPECT_EQ(links.Conversations(), (std::vector<std::uintptr_t>{2}));
  links.Drop(2);
  EXPECT_TRUE(links.Empty());
}

TEST(AdviseLinks, KeepsAConversationHandleWhole) {
  // A 64-bit library's handles may differ only above their low 32 bits.
  if constexpr (sizeof(std::uintptr_t) < 8) GTEST_SKIP() << "handles are 32 bits wide here";
  const std::uintptr_t low = 0x1234;
  const auto high = static_cast<std::uintptr_t>(std::uint64_t{0x1'0000'1234});
  core::AdviseLinks links;
  links.Start(low, "MyAdvise", 1);
  links.Start(high, "MyAdvise", 1);
  EXPECT_EQ(links.Conversations(), (std::vector<std::uintptr_t>{low, high}));
  links.Drop(high);
  EXPECT_EQ(links.LoopsOn("MyAdvise"), (std::vector<core::AdviseLinks::Loop>{{low, 1}}));
}

}  // namespace
