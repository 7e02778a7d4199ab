// ddecmd monitor watching the real Quorla, pressed as a user presses it,
// talk to the real Zumbrel: each transaction's lines name Quorla and carry
// the very bytes Quorla showed or sent and Zumbrel got, while both
// programs show what they show unwatched and their repairs miss nothing.

#include <memory>
#include <string>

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
  // The line of a posted message from `from` to `to` with all of `tail`.
  std::optional<std::string> Posted(const char* kind, const std::string& from, const std::string& to,
                                    const std::string& tail) const {
    return monitor_->WaitForLine({" posted " + std::string(kind) + " " + from, " -> " + to, tail});
  }
  std::string AllLines() const {
    std::string all;
    for (const std::string& line : monitor_->Lines()) all += line.substr(0, 300) + "\n";
    return all;
  }

  std::unique_ptr<MonitorRun> monitor_;
  RepairCountsFile serverCounts_{"zumbrel"};
  RepairCountsFile clientCounts_{"quorla"};
};

TEST_F(WatchedQuorlaTest, EachPressIsSeenWithTheBytesBothProgramsHold) {
  InitializeWith("MyRequest");
  const std::string q = Quorla(), z = Zumbrel();

  // Request: the reply's bytes are what the data box then shows.
  SetServerData("Text of the server");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "Text of the server"; })) << quorla_.Text(kText3Id);
  EXPECT_TRUE(monitor_->WaitForLine({" sent INITIATE " + q, " -> * app=MyServer topic=MyTopic reached="}))
      << AllLines();
  EXPECT_TRUE(monitor_->WaitForLine({" sent ACK " + z, " -> " + q, " app=MyServer topic=MyTopic"})) << AllLines();
  EXPECT_TRUE(Posted("REQUEST", q, z, " item=MyRequest format=CF_TEXT")) << AllLines();
  EXPECT_TRUE(Posted("DATA", z, q, " item=MyRequest format=CF_TEXT flags=fResponse" +
                                       DataFields(quorla_.Text(kText3Id))))
      << AllLines();

  // Poke: the data box's text and its zero, which Zumbrel then holds.
  ASSERT_TRUE(quorla_.Pick("MyPoke"));
  ASSERT_TRUE(quorla_.SetText(kText3Id, "Poked by Quorla"));
  ASSERT_TRUE(quorla_.Press(kCommand3Id));
  ASSERT_TRUE(WaitFor([&] { return ServerData() == "Poked by Quorla"; })) << ServerData();
  EXPECT_TRUE(Posted("POKE", q, z, " item=MyPoke format=CF_TEXT flags=fRelease" + DataFields(ServerData() + '\0')))
      << AllLines();
  EXPECT_TRUE(Posted("ACK", z, q, " item=MyPoke flags=fAck")) << AllLines();

  // Execute: the command and its zero, and the window state it sets.
  ASSERT_TRUE(quorla_.Pick("<None>"));
  ASSERT_TRUE(quorla_.SetText(kText3Id, "MAX"));
  ASSERT_TRUE(quorla_.Press(kCommand2Id));
  EXPECT_TRUE(WaitFor([&] { return IsZoomed(server_) != FALSE; }));
  EXPECT_TRUE(Posted("EXECUTE", q, z, DataFields(std::string("MAX\0", 4)))) << AllLines();
  EXPECT_TRUE(Posted("ACK", z, q, " flags=fAck")) << AllLines();

  // An advise loop: started, fed once by Zumbrel's Advice, stopped.
  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  ASSERT_TRUE(quorla_.Press(kCommand6Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001011"; })) << quorla_.Buttons();
  EXPECT_TRUE(Posted("ADVISE", q, z, " item=MyAdvise format=CF_TEXT flags=-")) << AllLines();
  SetServerData("Advised text");
  ASSERT_TRUE(PostMessageA(ServerControl(server::kCommand1Id), BM_CLICK, 0, 0));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "Advised text"; })) << quorla_.Text(kText3Id);
  EXPECT_TRUE(Posted("DATA", z, q, " item=MyAdvise format=CF_TEXT flags=-" +
                                       DataFields(quorla_.Text(kText3Id) + std::string(3, '\0'))))
      << AllLines();
  ASSERT_TRUE(quorla_.Press(kCommand7Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001101"; })) << quorla_.Buttons();
  EXPECT_TRUE(WaitFor([&] { return !ServerAdviceEnabled(); }));
  EXPECT_TRUE(Posted("UNADVISE", q, z, " item=MyAdvise format=CF_TEXT")) << AllLines();

  // UnInitialize ends the conversation from Quorla's side.
  ASSERT_TRUE(quorla_.Press(kCommand5Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10000000"; })) << quorla_.Buttons();
  EXPECT_TRUE(Posted("TERMINATE", q, z, "")) << AllLines();
  EXPECT_TRUE(Posted("TERMINATE", z, q, "")) << AllLines();
  EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);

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
