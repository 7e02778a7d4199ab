#include "core/unique_handle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Records every free, with the owner's own context, so the tests see what
// was freed, how often and in which order.
std::vector<std::pair<int, int>> g_freed;  // (context, handle)

struct CountingTraits {
  using Handle = int;
  static constexpr Handle kNone = 0;
  int context = 0;
  void Free(Handle handle) const { g_freed.emplace_back(context, handle); }
};
using Owner = core::UniqueHandle<CountingTraits>;

class UniqueHandleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_freed.clear(); }
};

TEST_F(UniqueHandleTest, EachHandleIsFreedOnceWithItsOwnContextWhateverMovesIt) {
  {
    Owner first(1, CountingTraits{10});
    Owner second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), 1);

    Owner third(2, CountingTraits{20});
    third = std::move(second);  // frees 2 in its context, takes 1 with its own
    EXPECT_EQ(g_freed, (std::vector<std::pair<int, int>>{{20, 2}}));
    third = std::move(third);  // a self-move keeps the handle
    EXPECT_EQ(third.get(), 1);
  }
  EXPECT_EQ(g_freed, (std::vector<std::pair<int, int>>{{20, 2}, {10, 1}}));
}

TEST_F(UniqueHandleTest, ExplicitResetsFreeInTheirOrderAndLeaveTheDestructorsNothing) {
  {
    Owner service(1), topic(2), instance(3);
    service.reset();
    topic.reset();
    instance.reset();
    EXPECT_EQ(g_freed, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}}));
  }
  EXPECT_EQ(g_freed.size(), 3u);
}

TEST_F(UniqueHandleTest, ReleaseHandsOverPutAndResetFreeWhatWasHeld) {
  Owner owner(4);
  EXPECT_EQ(owner.release(), 4);
  EXPECT_TRUE(g_freed.empty());

  owner.reset(5);
  *owner.put() = 6;  // the out parameter of a call that makes a handle
  owner.reset(7);
  EXPECT_EQ(g_freed, (std::vector<std::pair<int, int>>{{0, 5}, {0, 6}}));
}

}  // namespace
