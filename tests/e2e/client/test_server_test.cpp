// Quorla against the tests' own server, for what Zumbrel never does: refuse
// an advise loop, send advise blocks too short to hold text, send
// megabytes, and answer nothing at all.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/support/large_text.h"
#include "tests/e2e/support/named_event.h"
#include "tests/e2e/support/window_probe.h"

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
    ASSERT_TRUE(PostMessageA(window_, kSetBlockReplySize, size, 0));
    ASSERT_TRUE(quorla_.SetText(kText3Id, ""));
    const DWORD start = GetTickCount();
    ASSERT_TRUE(quorla_.Press(kCommand4Id));
    HWND text3 = quorla_.Control(kText3Id);
    ASSERT_TRUE(WaitFor([&] {
      return static_cast<std::size_t>(SendMessageA(text3, WM_GETTEXTLENGTH, 0, 0)) == size;
    }, 60000)) << "got " << SendMessageA(text3, WM_GETTEXTLENGTH, 0, 0) << " of " << size;
    std::printf("request of %zu bytes into the data box: %lu ms\n", size, GetTickCount() - start);
    ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
    EXPECT_TRUE(quorla_.Text(kText3Id) == LargeText(size, TextShape::OneLine, 'r'))
        << "the reply of " << size << " bytes arrived changed";
  }
}

// Set by SendMessageCallback once the message has been handled.
void CALLBACK NoteResult(HWND, UINT, ULONG_PTR result, LRESULT value) {
  *reinterpret_cast<std::optional<LRESULT>*>(result) = value;
}

// Sends to one of Quorla's windows while Quorla waits for a reply, and waits
// for the result.  Wine's wait handles what was sent only once a posted
// message wakes it: the WM_NULL does.  The Unicode call, since the ANSI one
// makes a WM_GETTEXTLENGTH a synchronous WM_GETTEXT that nothing wakes
// (WINE.md, "The synchronous wait of a client transaction").
std::optional<LRESULT> SendDuringTheWait(HWND form, HWND target, UINT message) {
  std::optional<LRESULT> result;
  if (!SendMessageCallbackW(target, message, 0, 0, NoteResult, reinterpret_cast<ULONG_PTR>(&result)) ||
      !PostMessageA(form, WM_NULL, 0, 0)) {
    return std::nullopt;
  }
  WaitFor([&] { return result.has_value(); });
  return result;
}

// A button pressed while a transaction waits for its reply must not start
// another step inside that wait.  A posted click would run only after the
// transaction and never meet the guard, so the click is sent.  The server holds the
// request until the click and a read of the data box have been handled, and
// only then answers: a Quorla that handled no sent message inside its wait
// would run "Clear" after its time-out, and the box would show it.
TEST_F(TestServerTest, PressDuringAWaitingTransactionDoesNothing) {
  const NamedEvent release(std::string(kService) + ".release");
  struct ReleaseAtEnd {
    const NamedEvent& event;
    ~ReleaseAtEnd() { event.Set(); }
  } releaseAtEnd{release};
  StartServer("never-answer");
  InitializeWith("MyRequest");
  ASSERT_TRUE(PostMessageA(window_, kSetReplySize, 4, 0));
  ASSERT_TRUE(quorla_.SetText(kText3Id, "unchanged"));
  const std::string buttons = quorla_.Buttons();
  const DWORD pressed = GetTickCount();
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(WaitFor([&] { return CountsWhileHeld().find("held=1 ") != std::string::npos; })) << CountsWhileHeld();

  // "Clear" would empty the data box and set the buttons back.
  ASSERT_TRUE(SendDuringTheWait(quorla_.form(), quorla_.Control(kCommand8Id), BM_CLICK))
      << "the press was never handled";
  const std::optional<LRESULT> shownLength =
      SendDuringTheWait(quorla_.form(), quorla_.Control(kText3Id), WM_GETTEXTLENGTH);
  const std::string buttonsAfterThePress = quorla_.Buttons();
  release.Set();
  const DWORD released = GetTickCount();
  EXPECT_EQ(shownLength, std::optional<LRESULT>(std::strlen("unchanged"))) << "the press emptied the data box";
  EXPECT_EQ(buttonsAfterThePress, buttons);

  // The request, answered only now, was still waiting: the press above was
  // handled inside its wait.
  ASSERT_TRUE(WaitFor([&] { return Counts().find("answered=1 ") != std::string::npos; })) << Counts();
  ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
  EXPECT_EQ(quorla_.Text(kText3Id), "rrrr")
      << "the request was over before its server answered, " << released - pressed << " ms after the press";
  EXPECT_EQ(quorla_.Buttons(), buttons);
}

// Closing Quorla ends its conversation, so that the server can end what it
// keeps for it.
TEST_F(TestServerTest, ClosingQuorlaEndsItsConversation) {
  StartServer("accept-advise");
  InitializeWith("MyRequest");
  ASSERT_TRUE(PostMessageA(window_, kSetReplySize, 4, 0));
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == "rrrr"; })) << quorla_.Text(kText3Id);
  ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
  EXPECT_NE(Counts().find("disconnect=0 "), std::string::npos) << Counts();
  quorla_.Close();
  EXPECT_TRUE(WaitFor([&] { return Counts().find("disconnect=1 ") != std::string::npos; })) << Counts();
}

}  // namespace
}  // namespace e2e
