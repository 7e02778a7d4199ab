// Quorla's five transactions against the real Zumbrel, pressed as a user
// presses them, and what both programs show afterwards.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/e2e/client/client_fixture.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

TEST_F(ZumbrelTest, RequestShowsTheServersText) {
  SetServerData("Text of the server");
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "Text of the server"; }))
      << quorla_.Text(kText3Id);

  // An empty server window answers with its notice, replacing the data.
  SetServerData("");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "The server input window is empty."; }))
      << quorla_.Text(kText3Id);
  EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);
}

TEST_F(ZumbrelTest, PokeSetsTheServersTextAndAnEmptyPokeEmptiesIt) {
  InitializeWith("MyPoke");
  ASSERT_TRUE(quorla_.SetText(kText3Id, "Poked by Quorla"));
  ASSERT_TRUE(quorla_.Press(kCommand3Id));
  ASSERT_TRUE(WaitFor([&] { return ServerData() == "Poked by Quorla"; })) << ServerData();
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(server_) && !IsZoomed(server_); }));

  ASSERT_TRUE(quorla_.SetText(kText3Id, ""));
  ASSERT_TRUE(quorla_.Press(kCommand3Id));
  EXPECT_TRUE(WaitFor([&] { return ServerData().empty(); })) << ServerData();
}

TEST_F(ZumbrelTest, ExecuteSetsTheServersWindowState) {
  InitializeWith("<None>");  // Execute sends no item
  struct Case {
    const char* command;
    bool (*reached)(HWND);
  };
  const Case cases[] = {
      {"MAX", [](HWND w) { return IsZoomed(w) != FALSE; }},
      {"MIN", [](HWND w) { return IsIconic(w) != FALSE; }},
      {"NORMAL", [](HWND w) { return !IsIconic(w) && !IsZoomed(w); }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(quorla_.SetText(kText3Id, c.command));
    ASSERT_TRUE(quorla_.Press(kCommand2Id));
    EXPECT_TRUE(WaitFor([&] { return c.reached(server_); }))
        << c.command << ": iconic " << IsIconic(server_) << ", zoomed " << IsZoomed(server_);
  }
}

TEST_F(ZumbrelTest, AdviseLoopTogglesBothProgramsAndFillsTheDataBox) {
  InitializeWith("MyAdvise");
  EXPECT_EQ(quorla_.Buttons(), "00001101");
  ASSERT_TRUE(quorla_.Press(kCommand6Id));  // StartAdvice
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001011"; })) << quorla_.Buttons();
  EXPECT_TRUE(ServerAdviceEnabled());

  SetServerData("Advised text");
  ASSERT_TRUE(PostMessageA(ServerControl(server::kCommand1Id), BM_CLICK, 0, 0));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "Advised text"; }))
      << quorla_.Text(kText3Id);

  ASSERT_TRUE(quorla_.Press(kCommand7Id));  // StopAdvice
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001101"; })) << quorla_.Buttons();
  EXPECT_TRUE(WaitFor([&] { return !ServerAdviceEnabled(); }));

  // adviseActive is false again: "MyAdvise" enables StartAdvice.
  ASSERT_TRUE(quorla_.Pick("<None>"));
  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  EXPECT_EQ(quorla_.Buttons(), "00001101");
}

TEST_F(ZumbrelTest, AdviseActiveOutlivesUnInitialize) {
  InitializeWith("MyAdvise");
  ASSERT_TRUE(quorla_.Press(kCommand6Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001011"; })) << quorla_.Buttons();

  ASSERT_TRUE(quorla_.Press(kCommand5Id));  // UnInitialize ends the loop with the conversation
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10000000"; })) << quorla_.Buttons();
  InitializeWith("MyAdvise");
  EXPECT_EQ(quorla_.Buttons(), "00001011");  // StopAdvice, not StartAdvice
}

TEST_F(ZumbrelTest, UnInitializeThenInitializeConnectsAgain) {
  SetServerData("first");
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "first"; }));

  ASSERT_TRUE(quorla_.Press(kCommand5Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10000000"; }));
  SetServerData("second");
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "second"; })) << quorla_.Text(kText3Id);
}

TEST_F(ZumbrelTest, ChangedServiceBoxDoesNotMatterOnceConnected) {
  SetServerData("same server");
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "same server"; }));

  ASSERT_TRUE(quorla_.SetText(kText1Id, "NoSuchService"));
  ASSERT_TRUE(quorla_.SetText(kText3Id, ""));
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "same server"; })) << quorla_.Text(kText3Id);
}

TEST_F(ZumbrelTest, RequestForAnotherItemFailsSilently) {
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.SetText(kCombo1Id, "MyPoke"));  // typed: no rule runs
  ASSERT_TRUE(quorla_.SetText(kText3Id, "unchanged"));
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
  EXPECT_EQ(quorla_.Text(kText3Id), "unchanged");
  EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);
}

TEST_F(ZumbrelTest, ServerKilledMidConversationFailsQuietlyUntilReinitialized) {
  SetServerData("before");
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "before"; }));

  zumbrel_.Kill();
  // Each kind of transaction on the dead conversation, a request twice.
  const std::pair<const char*, int> presses[] = {
      {"MyRequest", kCommand4Id}, {"MyPoke", kCommand3Id}, {"<None>", kCommand2Id}, {"MyRequest", kCommand4Id}};
  for (const auto& [item, button] : presses) ExpectSilentFailure(item, button);
  EXPECT_EQ(quorla_.Buttons(), "00011001");

  // A new server, and a new instance to reach it.
  ASSERT_TRUE(quorla_.Press(kCommand5Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10000000"; }));
  ASSERT_TRUE(StartZumbrel());
  SetServerData("after");
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "after"; })) << quorla_.Text(kText3Id);
}

TEST_F(QuorlaTest, TransactionToAMissingServiceIsSilent) {
  ASSERT_TRUE(quorla_.SetText(kText1Id, "NoSuchService"));
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.SetText(kText3Id, "unchanged"));
  for (int button : {kCommand4Id, kCommand4Id}) {  // each press tries to connect again
    ASSERT_TRUE(quorla_.Press(button));
    ASSERT_TRUE(quorla_.WaitIdle(10000));
  }
  ASSERT_TRUE(quorla_.Pick("<None>"));
  ASSERT_TRUE(quorla_.Press(kCommand2Id));
  ASSERT_TRUE(quorla_.WaitIdle(10000));
  EXPECT_EQ(quorla_.Text(kText3Id), "unchanged");
  EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);
}

TEST_F(QuorlaTest, TransactionsBeforeInitializeAreSilentAndAdviseSetsTheFlag) {
  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  ASSERT_TRUE(quorla_.Press(kCommand6Id));  // no instance: nothing to connect with
  ASSERT_TRUE(quorla_.WaitIdle(10000));
  EXPECT_EQ(quorla_.Buttons(), "10000100");
  EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);
  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  EXPECT_EQ(quorla_.Buttons(), "10000110");  // adviseActive: StopAdvice enabled too
}

}  // namespace
}  // namespace e2e
