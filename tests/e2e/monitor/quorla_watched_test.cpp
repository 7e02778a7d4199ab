// ddecmd monitor watches the real Quorla, pressed as a user presses it,
// talk to the real Zumbrel: each transaction's lines name Quorla and carry
// the very bytes Quorla showed or sent and Zumbrel got, while both
// programs show what they show unwatched and their repairs miss nothing.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/monitor/monitor_run.h"
#include "tests/e2e/support/repair_counts_file.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

// The monitor first, so that both programs start while it watches; each
// program writes its repair counts to a file of its own.
class WatchedQuorlaTest : public ZumbrelTest {
 protected:
  void SetUp() override {
    monitor_ = std::make_unique<MonitorRun>();
    ASSERT_TRUE(monitor_->WaitUntilWatching()) << monitor_->run().ErrorSoFar();
    {
      const auto named = serverCounts_.NameForChildren();
      ASSERT_TRUE(StartZumbrel()) << "Zumbrel did not come up serving";
    }
    const auto named = clientCounts_.NameForChildren();
    QuorlaTest::SetUp();
  }
  void TearDown() override {
    ZumbrelTest::TearDown();
    if (monitor_) monitor_->run().Finish(0);
  }

  std::string Quorla() const { return PartyOf("Quorla.exe", quorla_.processId()); }
  std::string Zumbrel() const { return PartyOf("Zumbrel.exe", zumbrel_.id()); }
  std::string AllLines() const {
    std::string all;
    for (const std::string& line : monitor_->Lines()) all += line.substr(0, 300) + "\n";
    return all;
  }

  std::unique_ptr<MonitorRun> monitor_;
  RepairCountsFile serverCounts_{"zumbrel"};
  RepairCountsFile clientCounts_{"quorla"};
};

// The parts of a posted message's line from `from` to `to` with `tail`.
std::vector<std::string> Posted(const char* kind, const std::string& from, const std::string& to,
                                const std::string& tail) {
  return {" posted " + std::string(kind) + " " + from, " -> " + to, tail};
}

bool HasAll(const std::string& line, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    if (line.find(part) == std::string::npos) return false;
  }
  return true;
}

// The first of `expected` that has no line after the line of the one
// before it, shown as its parts; empty when each came in turn.
std::string FirstMissingInTurn(const std::vector<std::string>& lines,
                               const std::vector<std::vector<std::string>>& expected) {
  auto next = lines.begin();
  for (const auto& parts : expected) {
    next = std::find_if(next, lines.end(), [&](const std::string& line) { return HasAll(line, parts); });
    if (next == lines.end()) {
      std::string missing;
      for (const std::string& part : parts) missing += "[" + part + "]";
      return missing;
    }
    ++next;
  }
  return {};
}

TEST_F(WatchedQuorlaTest, EachPressIsSeenWithTheBytesBothProgramsHold) {
  InitializeWith("MyRequest");
  const std::string q = Quorla(), z = Zumbrel();
  std::vector<std::vector<std::string>> expected = {
      {" sent INITIATE " + q, " -> * app=MyServer topic=MyTopic reached="},
      {" sent ACK " + z, " -> " + q, " app=MyServer topic=MyTopic"},
  };

  // Request: the reply's bytes are what the data box then shows.
  SetServerData("Text of the server");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "Text of the server"; })) << quorla_.Text(kText3Id);
  expected.push_back(Posted("REQUEST", q, z, " item=MyRequest format=CF_TEXT"));
  expected.push_back(
      Posted("DATA", z, q, " item=MyRequest format=CF_TEXT flags=fResponse" + DataFields(quorla_.Text(kText3Id))));

  // Poke: the data box's text and its zero, which Zumbrel then holds.
  ASSERT_TRUE(quorla_.Pick("MyPoke"));
  ASSERT_TRUE(quorla_.SetText(kText3Id, "Poked by Quorla"));
  ASSERT_TRUE(quorla_.Press(kCommand3Id));
  ASSERT_TRUE(WaitFor([&] { return ServerData() == "Poked by Quorla"; })) << ServerData();
  expected.push_back(Posted("POKE", q, z, " item=MyPoke format=CF_TEXT flags=fRelease" + DataFields(ServerData() + '\0')));
  expected.push_back(Posted("ACK", z, q, " item=MyPoke flags=fAck"));

  // Execute: the command and its zero, and the window state it sets.
  ASSERT_TRUE(quorla_.Pick("<None>"));
  ASSERT_TRUE(quorla_.SetText(kText3Id, "MAX"));
  ASSERT_TRUE(quorla_.Press(kCommand2Id));
  EXPECT_TRUE(WaitFor([&] { return IsZoomed(server_) != FALSE; }));
  expected.push_back(Posted("EXECUTE", q, z, DataFields(std::string("MAX\0", 4))));
  expected.push_back(Posted("ACK", z, q, " flags=fAck"));

  // An advise loop: started, fed once by Zumbrel's Advice, stopped.
  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  ASSERT_TRUE(quorla_.Press(kCommand6Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001011"; })) << quorla_.Buttons();
  expected.push_back(Posted("ADVISE", q, z, " item=MyAdvise format=CF_TEXT flags=-"));
  SetServerData("Advised text");
  ASSERT_TRUE(PostMessageA(ServerControl(server::kCommand1Id), BM_CLICK, 0, 0));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "Advised text"; })) << quorla_.Text(kText3Id);
  expected.push_back(Posted("DATA", z, q, " item=MyAdvise format=CF_TEXT flags=-" +
                                              DataFields(quorla_.Text(kText3Id) + std::string(3, '\0'))));
  ASSERT_TRUE(quorla_.Press(kCommand7Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001101"; })) << quorla_.Buttons();
  EXPECT_TRUE(WaitFor([&] { return !ServerAdviceEnabled(); }));
  expected.push_back(Posted("UNADVISE", q, z, " item=MyAdvise format=CF_TEXT"));

  // UnInitialize ends the conversation from Quorla's side.
  ASSERT_TRUE(quorla_.Press(kCommand5Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10000000"; })) << quorla_.Buttons();
  expected.push_back(Posted("TERMINATE", q, z, ""));
  EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);

  // Zumbrel's answer is the last message of all: once its line is out,
  // every line before it is, in the order the messages went (so the ACK
  // after the EXECUTE is the execute's).
  ASSERT_TRUE(monitor_->WaitForLine(Posted("TERMINATE", z, q, ""))) << AllLines();
  EXPECT_EQ(FirstMissingInTurn(monitor_->Lines(), expected), "") << AllLines();

  // Both repairs, watched: Quorla freed the reply and the update it got,
  // each still the block that came; Zumbrel's predictions all held.
  quorla_.Close();
  ASSERT_TRUE(zumbrel_.Close(kPatienceMs));
  clientCounts_.Read();
  EXPECT_EQ(clientCounts_.Count("client.freed"), 2u) << clientCounts_.text();
  EXPECT_EQ(clientCounts_.Count("client.left_alone") + clientCounts_.Count("client.skipped"), 0u)
      << clientCounts_.text();
  serverCounts_.Read();
  EXPECT_EQ(serverCounts_.Count("server.verified"), 2u) << serverCounts_.text();
  EXPECT_EQ(serverCounts_.Count("server.failed"), 0u) << serverCounts_.text();
  EXPECT_EQ(serverCounts_.Count("server.execute_freed"), 1u) << serverCounts_.text();
}

}  // namespace
}  // namespace e2e
