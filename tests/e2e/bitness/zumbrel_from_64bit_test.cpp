// A 64-bit DDE client and the real 32-bit Zumbrel, side by side in one
// 64-bit prefix: every kind of transaction crosses the bitness byte for
// byte.  The folder of the 32-bit programs is in BITNESS_PEER_DIR.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/contract.h"
#include "core/repair_counts.h"
#include "dde/repair_counts.h"
#include "dde/wine.h"
#include "server/server_ids.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/large_text.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/scoped_environment.h"
#include "tests/e2e/support/window_probe.h"
#include "tests/e2e/support/zumbrel_start.h"

namespace e2e {
namespace {

using namespace std::string_literals;

static_assert(sizeof(void*) == 8, "the client side of this test is the 64-bit one");

constexpr DWORD kAck = DDE_FACK;
const char* const kService = core::kServiceName.data();
const char* const kTopic = core::kTopicName.data();
const char* const kRequest = core::kRequestItem.data();
const char* const kPoke = core::kPokeItem.data();
const char* const kAdvise = core::kAdviseItem.data();

std::string PeerProgram(const char* name) {
  const char* folder = std::getenv("BITNESS_PEER_DIR");
  return folder != nullptr ? std::string(folder) + "\\" + name : std::string();
}

bool IsPe32(const std::string& path) {
  DWORD kind = 0;
  return GetBinaryTypeA(path.c_str(), &kind) && kind == SCS_32BIT_BINARY;
}

class ZumbrelFrom64Bit : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string zumbrel = PeerProgram("Zumbrel.exe");
    ASSERT_TRUE(IsPe32(zumbrel)) << "no 32-bit Zumbrel at \"" << zumbrel << "\" (BITNESS_PEER_DIR)";
    // Zumbrel writes its repair's counts there at exit.
    ScopedEnvironment counts(dde::kRepairCountsVariable, countsPath_);
    ASSERT_TRUE((form_ = StartZumbrel(server_, zumbrel)) != nullptr) << "Zumbrel did not come up serving";
    ASSERT_TRUE(client_.ConnectWithin(kService, kTopic, kPatienceMs));
  }

  // Zumbrel's repair of its own library knows a 64-bit partner as any
  // other: none of its predictions failed or was given up.
  void TearDown() override {
    client_.Disconnect();
    ASSERT_TRUE(server_.Close(kPatienceMs));
    std::stringstream text;
    text << std::ifstream(countsPath_, std::ios::binary).rdbuf();
    DeleteFileA(countsPath_.c_str());
    if (!dde::RunningUnderWine()) return;
    const core::RepairCounts counts = core::ParseRepairCounts(text.str());
    for (const char* name : {"server.failed", "server.abandoned", "server.skipped_unknown_partner"}) {
      ASSERT_TRUE(counts.contains(name)) << name << " not counted:\n" << text.str();
      EXPECT_EQ(counts.at(name), 0u) << name;
    }
  }

  HWND Control(int id) const { return GetDlgItem(form_, id); }
  void PressAdvice() const { PostMessageA(Control(server::kCommand1Id), BM_CLICK, 0, 0); }

  const std::string countsPath_ = [] {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "zumbrel-64bit-client-counts-" + std::to_string(GetCurrentProcessId()) + ".txt";
  }();
  Process server_;
  HWND form_ = nullptr;
  DdeClient client_;
};

TEST_F(ZumbrelFrom64Bit, RequestAndPokeCarryTheExactBytes) {
  EXPECT_EQ(client_.Request(kRequest), std::string(core::kEmptyWindowReply));

  struct Case {
    std::string poked;
    std::string text;   // the reply in CF_TEXT
    std::string utf16;  // in CF_UNICODETEXT
  };
  const std::vector<Case> cases = {
      {"abc", "abc", "a\0b\0c\0"s},
      {"caf\xE9\r\nline two", "caf\xE9\r\nline two", "c\0a\0f\0\xE9\0\r\0\n\0l\0i\0n\0e\0 \0t\0w\0o\0"s},
      {"before\0after"s, "before", "b\0e\0f\0o\0r\0e\0"s},  // the text ends at its zero byte
  };
  for (const Case& c : cases) {
    ASSERT_EQ(client_.Poke(kPoke, c.poked), kAck) << c.text;
    EXPECT_EQ(client_.Request(kRequest), c.text);
    EXPECT_EQ(client_.Request(kRequest, CF_UNICODETEXT), c.utf16) << c.text;
  }
  // Refused: a poke to an item that takes none, a request of another item.
  EXPECT_EQ(client_.Poke(kRequest, "lost"), 0u);
  EXPECT_FALSE(client_.Request(kPoke).has_value());
  EXPECT_EQ(client_.Request(kRequest), "before");
}

TEST_F(ZumbrelFrom64Bit, TheClientRepairFreesEveryBlockThatCame) {
  // Wine's 64-bit library keeps each reply's block as its 32-bit one does;
  // the repair finds the block in the 64-bit packing of the message.
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "Wine's library alone keeps these blocks";
  ASSERT_TRUE(client_.StartAdvise(kAdvise));
  const auto freed = dde::RepairCount("client.freed");
  const auto leftAlone = dde::RepairCount("client.left_alone");
  constexpr int kRequests = 20;
  for (int i = 0; i < kRequests; ++i) ASSERT_EQ(client_.Request(kRequest), std::string(core::kEmptyWindowReply)) << i;
  PressAdvice();
  ASSERT_TRUE(client_.WaitForUpdates(1, kPatienceMs));
  Pump(0);
  EXPECT_EQ(dde::RepairCount("client.freed") - freed, kRequests + 1u);
  EXPECT_EQ(dde::RepairCount("client.left_alone"), leftAlone);
}

TEST_F(ZumbrelFrom64Bit, OneMegabyteCrossesBothWaysWhole) {
  const std::string text = LargeText(1 << 20, TextShape::Lines);
  client_.SetTimeout(60000);
  ASSERT_EQ(client_.Poke(kPoke, text), kAck);
  const auto reply = client_.Request(kRequest);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->size(), text.size());
  EXPECT_TRUE(*reply == text) << "the reply differs from the poked text";
}

TEST_F(ZumbrelFrom64Bit, ExecuteIsAcknowledgedForItsOwnCommand) {
  // The acknowledgement names the command's memory block, which the 32-bit
  // side knows only as the handle the 64-bit side sent: a wrong one leaves
  // the transaction unanswered.
  struct Case {
    std::string command;
    DWORD ack;
    BOOL (*state)(HWND);
  };
  const std::vector<Case> cases = {
      {"MAX\0"s, kAck, IsZoomed},   {"MIN\0"s, kAck, IsIconic},
      {"NORMAL\0"s, kAck, nullptr}, {"MAXIMIZE\0"s, 0, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(client_.Execute(c.command), c.ack) << c.command;
    if (c.state != nullptr) {
      EXPECT_TRUE(WaitFor([&] { return c.state(form_) != FALSE; })) << c.command;
    }
  }
  EXPECT_FALSE(IsZoomed(form_) || IsIconic(form_));
}

TEST_F(ZumbrelFrom64Bit, HotAndWarmAdviseLoopsGetEachUpdate) {
  DdeClient warm;
  ASSERT_TRUE(warm.Connect(kService, kTopic));
  DWORD result = 0;
  ASSERT_NE(warm.Transact(XTYP_ADVSTART | XTYPF_NODATA, kAdvise, CF_TEXT, "", &result), nullptr);
  ASSERT_TRUE(client_.StartAdvise(kAdvise));

  const std::vector<std::string> texts = {"first", "caf\xE9", ""};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(client_.Poke(kPoke, texts[i]), kAck);
    PressAdvice();
    ASSERT_TRUE(client_.WaitForUpdates(i + 1, kPatienceMs)) << i;
    ASSERT_TRUE(warm.WaitForUpdates(i + 1, kPatienceMs)) << i;
    const std::string shown = texts[i].empty() ? std::string(core::kEmptyWindowReply) : texts[i];
    EXPECT_EQ(client_.Updates()[i].bytes, shown + "\0\0\0"s);
    EXPECT_EQ(client_.Updates()[i].item, kAdvise);
    EXPECT_EQ(warm.Updates()[i].bytes, "");  // a warm link gets the notice alone
    EXPECT_EQ(warm.Request(kRequest), shown);
  }

  ASSERT_TRUE(client_.StopAdvise(kAdvise));
  PressAdvice();
  ASSERT_TRUE(warm.WaitForUpdates(texts.size() + 1, kPatienceMs));
  Pump(200);
  EXPECT_EQ(client_.Updates().size(), texts.size());  // the ended loop got nothing more
}

TEST_F(ZumbrelFrom64Bit, AConversationEndsAndANewOneServes) {
  client_.Disconnect();
  ASSERT_TRUE(client_.Connect(kService, kTopic));
  ASSERT_EQ(client_.Poke(kPoke, "again"), kAck);
  EXPECT_EQ(client_.Request(kRequest), "again");
}

}  // namespace
}  // namespace e2e
