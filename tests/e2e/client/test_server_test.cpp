// Quorla against the tests' own server, for what Zumbrel never does: refuse
// an advise loop, send advise blocks too short to hold text, send
// megabytes, and answer nothing at all.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/support/named_event.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

TEST_F(TestServerTest, RefusedAdviseLeavesTheButtonsButSetsTheFlag) {
  StartServer("refuse-advise");
  InitializeWith("MyAdvise");
  ASSERT_TRUE(quorla_.Press(kCommand6Id));
  ASSERT_TRUE(WaitFor([&] { return Counts().find("advstart=1") != std::string::npos; })) << Counts();
  ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
  EXPECT_EQ(quorla_.Buttons(), "00001101");  // StartAdvice still enabled, StopAdvice not

  // adviseActive is true all the same: "MyAdvise" now enables StopAdvice.
  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  EXPECT_EQ(quorla_.Buttons(), "00001111");
}

TEST_F(TestServerTest, AdviseBlocksShowAllButTheirLastThreeBytes) {
  StartServer("accept-advise");
  InitializeWith("MyAdvise");
  ASSERT_TRUE(quorla_.Press(kCommand6Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "00001011"; })) << quorla_.Buttons();

  struct Case {
    std::size_t size;
    const char* shown;  // the data box afterwards
  };
  const Case cases[] = {
      {6, "abc"},  // "abc" and three zero bytes
      {0, "abc"},  // an empty block leaves the box alone
      {4, "a"},
      {3, ""},
      {6, "abc"},
      {2, ""},
      {6, "abc"},
      {1, ""},
  };
  int posted = 0;
  for (const Case& c : cases) {
    ++posted;
    ASSERT_TRUE(PostMessageA(window_, kSetAdviseSize, c.size, 0));
    const std::string sent = "posted=" + std::to_string(posted);
    ASSERT_TRUE(WaitFor([&] { return Counts().find(sent) != std::string::npos; })) << Counts();
    // The update was posted to Quorla before this mark.
    ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
    EXPECT_EQ(quorla_.Text(kText3Id), c.shown) << "block of " << c.size << " bytes";
  }
}

TEST_F(TestServerTest, RequestPastTheTimeOutFailsSilentlyAndTheLateReplyIsDropped) {
  StartServer("slow-request");
  InitializeWith("MyRequest");
  ASSERT_TRUE(PostMessageA(window_, kSetReplySize, 4, 0));
  ASSERT_TRUE(quorla_.SetText(kText3Id, "unchanged"));
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(WaitFor([&] { return Counts().find("answered=1") != std::string::npos; })) << Counts();
  ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));  // the late reply has reached Quorla by now
  EXPECT_EQ(quorla_.Text(kText3Id), "unchanged");
  EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);
  EXPECT_EQ(quorla_.Buttons(), "00011001");
}

TEST_F(TestServerTest, ServerThatNeverAnswersCostsEachTransactionItsTimeOutOnly) {
  // Set at the end, however the test ends, so the server lets go.
  struct Release {
    NamedEvent event{std::string(kService) + ".release"};
    ~Release() { event.Set(); }
  } release;
  StartServer("never-answer");
  InitializeWith("MyRequest");
  const std::pair<const char*, int> presses[] = {
      {"MyRequest", kCommand4Id}, {"MyPoke", kCommand3Id}, {"<None>", kCommand2Id}, {"MyRequest", kCommand4Id}};
  for (const auto& [item, button] : presses) ExpectSilentFailure(item, button);
  // Every one of them reached the server and was held there.
  release.event.Set();
  EXPECT_TRUE(WaitFor([&] { return Counts().find("held=4") != std::string::npos; })) << Counts();
}

// An execute command is a zero-terminated string and CF_TEXT ends at a zero
// byte, so both go with it; an empty box as that byte alone.
TEST_F(TestServerTest, ExecuteAndPokeGoWithTheirTerminatingZero) {
  StartServer("accept-advise");
  InitializeWith("MyPoke");
  struct Case {
    int button;
    const char* item;
    const char* text;
    const char* bytes;  // as the server received them, in hex
  };
  const Case cases[] = {
      {kCommand2Id, "<None>", "MAX", "4D415800"},
      {kCommand2Id, "<None>", "", "00"},
      {kCommand3Id, "MyPoke", "Poked", "506F6B656400"},
      {kCommand3Id, "MyPoke", "", "00"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(quorla_.Pick(c.item));
    ASSERT_TRUE(quorla_.SetText(kText3Id, c.text));
    ASSERT_TRUE(quorla_.Press(c.button));
    ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
    const std::string data = Counts().substr(Counts().find("data=") + 5);
    EXPECT_EQ(data, c.bytes) << "\"" << c.text << "\" by button " << c.button;
  }
}

// Large replies are kept whole.  Timings go to the test's output; nothing
// depends on them.
TEST_F(TestServerTest, MegabyteRepliesAreKeptWhole) {
  StartServer("accept-advise");
  InitializeWith("MyRequest");
  for (std::size_t size : {std::size_t{1} << 20, std::size_t{16} << 20}) {
    ASSERT_TRUE(PostMessageA(window_, kSetReplySize, size, 0));
    ASSERT_TRUE(quorla_.SetText(kText3Id, ""));
    const DWORD start = GetTickCount();
    ASSERT_TRUE(quorla_.Press(kCommand4Id));
    HWND text3 = quorla_.Control(kText3Id);
    ASSERT_TRUE(WaitFor([&] {
      return static_cast<std::size_t>(SendMessageA(text3, WM_GETTEXTLENGTH, 0, 0)) == size;
    }, 60000)) << "got " << SendMessageA(text3, WM_GETTEXTLENGTH, 0, 0) << " of " << size;
    std::printf("request of %zu bytes into the data box: %lu ms\n", size, GetTickCount() - start);
    ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
  }
}

}  // namespace
}  // namespace e2e
