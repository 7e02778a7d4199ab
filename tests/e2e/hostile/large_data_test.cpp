// Sixteen megabytes in every direction between Quorla, Zumbrel and a plain
// DDE client, whole and byte for byte.  Wine's edit controls take seconds
// to hold that much, so the waits are long, and bounded; the times go to
// the output and decide nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/contract.h"
#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/large_text.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

constexpr std::size_t kSixteenMegabytes = std::size_t{16} << 20;
constexpr DWORD kLargeDataMs = 180000;


std::size_t LengthOf(HWND control) {
  DWORD_PTR length = 0;
  SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kLargeDataMs, &length);
  return length;
}

// Elapsed milliseconds, printed.
class Stopwatch {
 public:
  explicit Stopwatch(const char* what) : what_(what), start_(GetTickCount()) {}
  ~Stopwatch() { std::printf("%s: %lu ms\n", what_, GetTickCount() - start_); }

 private:
  const char* what_;
  DWORD start_;
};

class LargeDataTest : public ZumbrelTest {
 protected:
  void SetUp() override {
    ZumbrelTest::SetUp();
    observer_.SetTimeout(kLargeDataMs);
    ASSERT_TRUE(observer_.ConnectWithin(core::kServiceName.data(), core::kTopicName.data(), kPatienceMs));
  }

  bool ServerHolds(std::size_t bytes) {
    return WaitFor([&] { return LengthOf(ServerControl(server::kText1Id)) == bytes; }, kLargeDataMs);
  }
  bool QuorlaHolds(std::size_t bytes) {
    return WaitFor([&] { return LengthOf(quorla_.Control(kText3Id)) == bytes; }, kLargeDataMs);
  }

  DdeClient observer_;
};

TEST_F(LargeDataTest, QuorlaPokesSixteenMegabytesWhole) {
  const std::string poked = LargeText(kSixteenMegabytes, TextShape::OneLine, 'p');
  InitializeWith("MyPoke");
  {
    Stopwatch time("16 MB into Quorla's data box");
    ASSERT_TRUE(quorla_.SetText(kText3Id, poked, kLargeDataMs));
  }
  {
    // Quorla's own transaction gives up after its time-out while the server
    // still lays the text out; the data has arrived all the same.
    Stopwatch time("16 MB poke from Quorla until the server holds it");
    ASSERT_TRUE(quorla_.Press(kCommand3Id));
    ASSERT_TRUE(ServerHolds(poked.size())) << LengthOf(ServerControl(server::kText1Id));
  }
  const auto arrived = observer_.Request("MyRequest");
  ASSERT_TRUE(arrived.has_value());
  ASSERT_EQ(arrived->size(), poked.size());
  EXPECT_TRUE(*arrived == poked) << "the poked text came back changed";
}

TEST_F(LargeDataTest, QuorlaRequestsSixteenMegabytesWhole) {
  const std::string served = LargeText(kSixteenMegabytes, TextShape::OneLine, 'r');
  ASSERT_EQ(observer_.Poke("MyPoke", served), static_cast<DWORD>(DDE_FACK));
  {
    Stopwatch time("16 MB request by a client");
    ASSERT_TRUE(observer_.Request("MyRequest") == served);
  }
  InitializeWith("MyRequest");
  // The reply must come within Quorla's 2000 ms time-out, which a busy
  // machine can miss; such a request fails silently, so a few more presses
  // are allowed.  Whatever arrives must be whole.
  bool arrived = false;
  for (int press = 1; press <= 3 && !arrived; ++press) {
    Stopwatch time("16 MB request into Quorla's data box");
    ASSERT_TRUE(quorla_.Press(kCommand4Id));
    ASSERT_TRUE(quorla_.WaitIdle(kLargeDataMs));
    arrived = LengthOf(quorla_.Control(kText3Id)) == served.size();
    if (!arrived) std::printf("press %d: the request timed out\n", press);
  }
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(quorla_.Text(kText3Id) == served) << "the requested text arrived changed";
}

TEST_F(LargeDataTest, SixteenMegabyteAdviseUpdateReachesEveryLoopWhole) {
  InitializeWith("MyAdvise");
  ASSERT_TRUE(quorla_.Press(kCommand6Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001011"; })) << quorla_.Buttons();
  ASSERT_TRUE(observer_.StartAdvise("MyAdvise"));

  const std::string advised = LargeText(kSixteenMegabytes, TextShape::OneLine, 'a');
  {
    DdeClient poker;
    poker.SetTimeout(kLargeDataMs);
    ASSERT_TRUE(poker.ConnectWithin(core::kServiceName.data(), core::kTopicName.data(), kPatienceMs));
    ASSERT_EQ(poker.Poke("MyPoke", advised), static_cast<DWORD>(DDE_FACK));
  }
  {
    Stopwatch time("16 MB advise update to a client");
    ASSERT_TRUE(PostMessageA(ServerControl(server::kCommand1Id), BM_CLICK, 0, 0));
    ASSERT_TRUE(observer_.WaitForUpdates(1, kLargeDataMs));
  }
  ASSERT_EQ(observer_.Updates().size(), 1u);
  const std::string& update = observer_.Updates()[0].bytes;
  ASSERT_EQ(update.size(), advised.size() + 3);
  EXPECT_TRUE(update == advised + std::string(3, '\0')) << "the update arrived changed";
  {
    Stopwatch time("16 MB advise update into Quorla's data box");
    ASSERT_TRUE(QuorlaHolds(advised.size())) << LengthOf(quorla_.Control(kText3Id));
  }
  EXPECT_TRUE(quorla_.Text(kText3Id) == advised) << "the update showed changed";
}

}  // namespace
}  // namespace e2e
