#include "core/received_blocks.h"

#include <gtest/gtest.h>

namespace core {
namespace {

constexpr DataBlockHeader kReply{0x1000, 1};   // fResponse, CF_TEXT
constexpr DataBlockHeader kUpdate{0x0000, 1};  // an advise update

BlockFacts Block(std::uintptr_t handle, std::size_t size, DataBlockHeader header) {
  return {handle, true, 0, size, header};
}

TEST(ReceivedBlocks, OnlyLiveUnlockedBlocksTheSenderKeepsAreRecorded) {
  struct Case {
    const char* what;
    BlockFacts arrived;
    bool freeable;
  };
  const Case cases[] = {
      {"request reply", Block(0x104, 9, kReply), true},
      {"advise update", Block(0x10c, 4, kUpdate), true},
      {"advise update asking for an ack", Block(0x10c, 7, {0x8000, 1}), true},
      {"the sender asks for release", Block(0x104, 9, {0x3000, 1}), false},
      {"format 0, like a data handle", Block(0x104, 9, {0x0000, 0}), false},
      {"shorter than a header", Block(0x104, 3, kReply), false},
      {"no handle", Block(0, 9, kReply), false},
      {"not live", {0x104, false, 0, 9, kReply}, false},
      {"locked", {0x104, true, 1, 9, kReply}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFreeableArrival(c.arrived), c.freeable) << c.what;
}

TEST(ReceivedBlocks, ABlockIsFreedOnlyWhenUnchanged) {
  const BlockFacts arrived = Block(0x104, 9, kReply);
  struct Case {
    const char* what;
    BlockFacts now;
    bool mayFree;
  };
  const Case cases[] = {
      {"unchanged", arrived, true},
      {"freed by the library", {0x104, false, 0, 0, {}}, false},
      {"handle now holds another size", Block(0x104, 10, kReply), false},
      {"handle now holds a data handle", Block(0x104, 9, {1, 0}), false},
      {"locked", {0x104, true, 1, 9, kReply}, false},
      {"another handle", Block(0x10c, 9, kReply), false},
  };
  for (const Case& c : cases) EXPECT_EQ(MayFree(arrived, c.now), c.mayFree) << c.what;
}

TEST(ReceivedBlocks, AScopeTakesWhatArrivedSinceItsMarkAndTheMessageItDispatches) {
  ReceivedBlockLedger ledger;
  ASSERT_EQ(ledger.Record(Block(0x104, 9, kReply)), Arrival::Recorded);  // retrieved, then dispatched
  const std::uint64_t dispatch = ledger.Mark();
  ASSERT_EQ(ledger.Record(Block(0x10c, 9, kUpdate)), Arrival::Recorded);  // arrives inside the dispatch
  const std::uint64_t inner = ledger.Mark();                               // a transaction inside it
  ASSERT_EQ(ledger.Record(Block(0x114, 9, kReply)), Arrival::Recorded);

  // The inner scope must not take the blocks still being handled outside it.
  const auto innerTaken = ledger.TakeSince(inner);
  ASSERT_EQ(innerTaken.size(), 1u);
  EXPECT_EQ(innerTaken[0].arrived.handle, 0x114u);

  const auto outerTaken = ledger.TakeSince(dispatch, 0x104);
  ASSERT_EQ(outerTaken.size(), 2u);
  EXPECT_EQ(outerTaken[0].arrived.handle, 0x104u);
  EXPECT_EQ(outerTaken[1].arrived.handle, 0x10cu);
  EXPECT_EQ(ledger.Pending(), 0u);
}

TEST(ReceivedBlocks, AHandleRecordedTwiceIsFreedNeverAndSkippedBlocksAreNotKept) {
  ReceivedBlockLedger ledger;
  EXPECT_EQ(ledger.Record(Block(0x104, 9, {0x3000, 1})), Arrival::Skipped);
  EXPECT_EQ(ledger.Pending(), 0u);
  EXPECT_EQ(ledger.Record(Block(0x104, 9, kUpdate)), Arrival::Recorded);
  EXPECT_EQ(ledger.Record(Block(0x104, 9, kUpdate)), Arrival::Duplicate);
  const auto taken = ledger.TakeSince(0);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(taken[0].duplicate);
}

}  // namespace
}  // namespace core
