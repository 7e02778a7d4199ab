#include "core/monitor_ring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace core::monitor;

class Ring : public ::testing::Test {
 protected:
  Ring() : memory_(new std::uint8_t[kRingBytes]()), ring_(ViewAt(memory_.get())) {
    InitializeRing(ring_, 42, Mode::kTargeted, kLargestData, 1000);
  }

  // What a hook does: a record with `bytes` as its data; false when it was lost.
  bool Write(const std::string& bytes, std::uint32_t message = 0x3E7) {
    const auto sequence = ReserveRecord(ring_);
    if (!sequence) return false;
    Record& record = RecordAt(ring_, *sequence);
    record.message = message;
    record.origin = static_cast<std::uint32_t>(Origin::kPosted);
    record.wholeSize = static_cast<std::uint32_t>(bytes.size());
    record.storedSize = 0;
    record.recordFlags = kHasData;
    if (const auto offset = ReserveData(ring_, record.wholeSize)) {
      WriteData(ring_, *offset, bytes.data(), record.wholeSize);
      record.dataOffset = *offset;
      record.storedSize = record.wholeSize;
    } else {
      record.recordFlags |= kDataDropped;
    }
    CommitRecord(ring_, *sequence);
    return true;
  }

  // What the monitor does: the next record's bytes, or none when nothing is ready.
  std::optional<std::string> Read() {
    if (Peek(ring_) != NextRecord::kReady) return std::nullopt;
    const Record record = CopyNext(ring_);
    std::optional<std::string> bytes = CopyData(ring_, record);
    Release(ring_, record);
    return bytes ? bytes : std::optional<std::string>("<data lost>");
  }

  std::unique_ptr<std::uint8_t[]> memory_;
  RingView ring_;
};

TEST_F(Ring, RecordsComeOutInOrderWithTheirBytes) {
  ASSERT_TRUE(Write("first"));
  ASSERT_TRUE(Write(std::string("sec\0nd", 6)));
  EXPECT_EQ(Read(), "first");
  EXPECT_EQ(Read(), std::string("sec\0nd", 6));
  EXPECT_EQ(Read(), std::nullopt);
  EXPECT_EQ(Peek(ring_), NextRecord::kNone);
}

TEST_F(Ring, AFullRingCountsWhatItLosesAndTakesMoreOnceRead) {
  for (std::uint32_t i = 0; i < kRecordSlots; ++i) ASSERT_TRUE(Write("")) << i;
  EXPECT_FALSE(Write("one too many"));
  EXPECT_EQ(ring_.header->lost, 1u);
  EXPECT_TRUE(Read());
  EXPECT_TRUE(Write("room again"));
}

TEST_F(Ring, DataWrapsRoundTheAreaEndAndTheAreaNeverOverfills) {
  const std::string large(kLargestData, 'x');
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(Write(large));
  ASSERT_TRUE(Write("12345"));
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(Read() == large) << i;
  EXPECT_EQ(Read(), "12345");
  std::string wrapping(kLargestData, 'w');
  wrapping[kLargestData - 6] = 'e';  // the area's last byte
  wrapping[kLargestData - 5] = 's';  // its first
  ASSERT_TRUE(Write(wrapping));
  EXPECT_TRUE(Read() == wrapping);
  // The whole area holds 16 of them; the 17th record comes without its data.
  for (int i = 0; i < 17; ++i) ASSERT_TRUE(Write(large));
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(Read() == large) << i;
  EXPECT_EQ(Read(), "<data lost>");
}

TEST_F(Ring, DataOverwrittenWhileCopiedIsNotPassedOn) {
  ASSERT_TRUE(Write("intact"));
  Record record = CopyNext(ring_);
  ring_.header->dataReserved = record.dataOffset + kDataAreaBytes + 1;  // a writer has come round again
  EXPECT_EQ(CopyData(ring_, record), std::nullopt);
}

TEST_F(Ring, HostileFieldsStayInsideTheRing) {
  ASSERT_TRUE(Write("x"));
  Record& slot = RecordAt(ring_, 0);
  for (const auto& [offset, stored] : {std::pair<std::uint64_t, std::uint32_t>{~0ull - 3, 100},
                                       {kDataAreaBytes - 2, kLargestData},
                                       {0, kLargestData + 1},
                                       {0, 0xFFFFFFFFu}}) {
    slot.dataOffset = offset;
    slot.storedSize = stored;
    const Record copy = CopyNext(ring_);
    const auto bytes = CopyData(ring_, copy);
    if (bytes) {
      EXPECT_EQ(bytes->size(), stored);
    }
  }
  // Releasing a record that claims data beyond any reservation frees nothing.
  const std::uint64_t released = ring_.header->dataReleased;
  Release(ring_, CopyNext(ring_));
  EXPECT_EQ(ring_.header->dataReleased, released);
}

TEST_F(Ring, AReservedRecordNotYetCommittedIsPendingAndCanBeSkipped) {
  ASSERT_TRUE(ReserveRecord(ring_));  // its writer died here
  ASSERT_TRUE(Write("after"));
  EXPECT_EQ(Peek(ring_), NextRecord::kPending);
  Skip(ring_);
  EXPECT_EQ(Read(), "after");
}

TEST_F(Ring, WritersOnManyThreadsLoseNothingTheReaderKeepsUpWith) {
  constexpr int kThreads = 4, kEach = 20000;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        const std::string bytes = std::to_string(t) + ":" + std::to_string(i);
        while (!Write(bytes)) std::this_thread::yield();
      }
    });
  }
  std::vector<int> next(kThreads, 0);
  int read = 0;
  while (read < kThreads * kEach) {
    const auto bytes = Read();
    if (!bytes) continue;
    const std::size_t colon = bytes->find(':');
    ASSERT_NE(colon, std::string::npos) << *bytes;
    const int thread = std::stoi(bytes->substr(0, colon));
    EXPECT_EQ(std::stoi(bytes->substr(colon + 1)), next[thread]++);  // each writer's records in its order
    ++read;
  }
  for (std::thread& writer : writers) writer.join();
}

TEST_F(Ring, HeartbeatAndLayout) {
  EXPECT_TRUE(LayoutMatches(*ring_.header));
  EXPECT_TRUE(HeartbeatFresh(*ring_.header, 1000 + kHeartbeatStaleMs));
  EXPECT_FALSE(HeartbeatFresh(*ring_.header, 1001 + kHeartbeatStaleMs));
  ring_.header->state = static_cast<std::uint32_t>(RingState::kClosed);
  EXPECT_FALSE(HeartbeatFresh(*ring_.header, 1000));
  ring_.header->recordBytes += 8;  // another build's layout
  EXPECT_FALSE(LayoutMatches(*ring_.header));
}

TEST(RingName, NamesEachSlot) {
  char name[kRingNameBytes];
  RingName(0, name);
  EXPECT_STREQ(name, "DdeMonitorRing1-0");
  RingName(7, name);
  EXPECT_STREQ(name, "DdeMonitorRing1-7");
}

}  // namespace
