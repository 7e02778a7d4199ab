// What any DDE client sees of Zumbrel: requests, pokes, executes, advise
// loops and connections, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/server/server_fixture.h"

namespace e2e {
namespace {

using namespace std::string_literals;

constexpr DWORD kAck = DDE_FACK;

TEST_F(ServerTest, ConnectionRestoresTheMinimizedWindow) {
  EXPECT_TRUE(WaitFor([&] { return Normal(); }));
}

TEST_F(ServerTest, RequestAnswersTheDataWindowExactly) {
  struct Case {
    std::string text;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"", "The server input window is empty."},
      {"abc", "abc"},
      {"   ", "   "},  // blanks are text, not emptiness
      {"first line\r\nsecond line", "first line\r\nsecond line"},
  };
  for (const Case& c : cases) {
    Poke(c.text);
    const auto reply = client_.Request("MyRequest");
    ASSERT_TRUE(reply.has_value()) << "text: " << c.text;
    EXPECT_EQ(*reply, c.reply) << "text: " << c.text;
  }
}

// Large texts of a few sizes in turn, so that each one after the first
// lands in memory a text before it held: each request returns exactly the
// text poked last, in both encodings.
TEST_F(ServerTest, LargePokesOfDifferentSizesEachComeBackWhole) {
  client_.SetTimeout(60000);
  const std::size_t kSizes[] = {1u << 20, 1u << 20, 600u << 10, 900u << 10, 11, 1u << 20, 520u << 10};
  char tag = 'a';
  for (const std::size_t bytes : kSizes) {
    const std::string text = LargeText(bytes, TextShape::Lines, tag++);
    ASSERT_EQ(client_.Poke("MyPoke", text), kAck) << bytes;
    const auto reply = client_.Request("MyRequest");
    ASSERT_TRUE(reply.has_value()) << bytes;
    EXPECT_EQ(reply->size(), text.size()) << bytes;
    EXPECT_TRUE(*reply == text) << bytes;
    const auto wide = client_.Request("MyRequest", CF_UNICODETEXT);
    ASSERT_TRUE(wide.has_value()) << bytes;
    EXPECT_EQ(wide->size(), 2 * text.size()) << bytes;
  }
}

TEST_F(ServerTest, RequestIsAnsweredOnlyForTheRequestItem) {
  Poke("abc");
  for (const char* item : {"MyPoke", "MyAdvise", "MyRequestX", "Other"}) {
    EXPECT_FALSE(client_.Request(item).has_value()) << item;
  }
}

TEST_F(ServerTest, UnicodeRequestsAndLoopsGetUtf16EveryOtherFormatAnsi) {
  // The request as it stands, the advise update with its trailer rounded up
  // to whole characters.  0xE9 is the code page's e-acute.
  struct Case {
    std::string text;
    std::string utf16;
  };
  const std::vector<Case> cases = {
      {"abc", "a\0b\0c\0"s},
      {"caf\xE9", "c\0a\0f\0\xE9\0"s},
      {"", "T\0h\0e\0 \0s\0e\0r\0v\0e\0r\0 \0i\0n\0p\0u\0t\0 \0w\0i\0n\0d\0o\0w\0 \0i\0s\0 \0e\0m\0p\0t\0y\0.\0"s},
  };
  DdeClient unicodeLoop;
  ASSERT_TRUE(unicodeLoop.Connect(Service(), Topic()));
  ASSERT_TRUE(unicodeLoop.StartAdvise("MyAdvise", CF_UNICODETEXT));
  ASSERT_TRUE(client_.StartAdvise("MyAdvise", CF_TEXT));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Poke(c.text);
    EXPECT_EQ(client_.Request("MyRequest", CF_UNICODETEXT), c.utf16) << c.text;
    const std::string ansi(c.text.empty() ? "The server input window is empty." : c.text);
    for (UINT other : {UINT{CF_TEXT}, UINT{CF_OEMTEXT}, UINT{0xC123}}) EXPECT_EQ(client_.Request("MyRequest", other), ansi) << other;

    Press(server::kCommand1Id);
    ASSERT_TRUE(unicodeLoop.WaitForUpdates(i + 1, kPatienceMs)) << c.text;
    ASSERT_TRUE(client_.WaitForUpdates(i + 1, kPatienceMs)) << c.text;
    EXPECT_EQ(unicodeLoop.Updates()[i].bytes, c.utf16 + "\0\0\0\0"s) << c.text;
    EXPECT_EQ(client_.Updates()[i].bytes, ansi + "\0\0\0"s) << c.text;
  }
}

TEST_F(ServerTest, PokeReplacesTheTextAndRestoresTheWindow) {
  ASSERT_EQ(client_.Execute("MIN"), kAck);
  ASSERT_TRUE(WaitFor([&] { return Minimized(); }));

  EXPECT_EQ(client_.Poke("MyPoke", "Hello Server..."), kAck);
  EXPECT_EQ(DataWindow(), "Hello Server...");
  EXPECT_TRUE(WaitFor([&] { return Normal(); }));

  // The text ends where a zero byte is; nothing at all empties the window.
  EXPECT_EQ(client_.Poke("MyPoke", "before\0after"s), kAck);
  EXPECT_EQ(DataWindow(), "before");
  EXPECT_EQ(client_.Poke("MyPoke", ""), kAck);
  EXPECT_EQ(DataWindow(), "");
}

TEST_F(ServerTest, PokeToAnotherItemChangesNothing) {
  Poke("kept");
  ASSERT_EQ(client_.Execute("MAX"), kAck);
  for (const char* item : {"MyRequest", "MyAdvise", "MyPoke2"}) {
    EXPECT_EQ(client_.Poke(item, "lost"), 0u) << item;
  }
  EXPECT_EQ(DataWindow(), "kept");
  EXPECT_TRUE(Maximized());
}

TEST_F(ServerTest, ExecuteSetsTheWindowStateInAnyLetterCase) {
  struct Case {
    std::string command;
    bool (ServerTest::*state)() const;
  };
  const std::vector<Case> cases = {
      {"MAX", &ServerTest::Maximized},     {"Min", &ServerTest::Minimized},
      {"normal", &ServerTest::Normal},     {"max", &ServerTest::Maximized},
      {"MIN", &ServerTest::Minimized},     {"NORMAL", &ServerTest::Normal},
      {"MAX\0"s, &ServerTest::Maximized},  // the zero byte standard clients end it with
  };
  for (const Case& c : cases) {
    EXPECT_EQ(client_.Execute(c.command), kAck) << c.command;
    EXPECT_TRUE(WaitFor([&] { return (this->*c.state)(); })) << c.command;
  }
}

TEST_F(ServerTest, ExecuteOfAnythingElseIsRefusedAndLeavesTheWindow) {
  ASSERT_EQ(client_.Execute("NORMAL"), kAck);
  for (const std::string& command : {" MAX"s, "MAX "s, "MAX\r\n"s, "MAXIMIZE"s, "MA"s, "\0MAX"s}) {
    EXPECT_EQ(client_.Execute(command), 0u) << command;
  }
  Pump(100);
  EXPECT_TRUE(Normal());
}

TEST_F(ServerTest, AdviseUpdatesCarryTheTextAndThreeZeroBytes) {
  ASSERT_TRUE(client_.StartAdvise("MyAdvise"));
  EXPECT_TRUE(AdviceEnabled());

  Press(server::kCommand1Id);
  ASSERT_TRUE(client_.WaitForUpdates(1, kPatienceMs));
  EXPECT_EQ(client_.Updates()[0].bytes, "The server input window is empty.\0\0\0"s);
  EXPECT_EQ(client_.Updates()[0].bytes.size(), 36u);

  Poke("abc");
  Press(server::kCommand1Id);
  ASSERT_TRUE(client_.WaitForUpdates(2, kPatienceMs));
  EXPECT_EQ(client_.Updates()[1].bytes, "abc\0\0\0"s);
  EXPECT_EQ(client_.Updates()[1].item, "MyAdvise");
}

TEST_F(ServerTest, AdviseLoopOnAnyItemIsFed) {
  // The update's data handle names "MyAdvise"; the message that carries it
  // names the loop's own item, which is what a client sees.
  ASSERT_TRUE(client_.StartAdvise("MyRequest"));
  Poke("on request");
  Press(server::kCommand1Id);
  ASSERT_TRUE(client_.WaitForUpdates(1, kPatienceMs));
  EXPECT_EQ(client_.Updates()[0].bytes, "on request\0\0\0"s);
}

TEST_F(ServerTest, AdviceButtonFollowsTheLastStartOrStop) {
  DdeClient second;
  ASSERT_TRUE(second.Connect(Service(), Topic()));
  ASSERT_TRUE(client_.StartAdvise("MyAdvise"));
  ASSERT_TRUE(second.StartAdvise("MyAdvise"));
  EXPECT_TRUE(AdviceEnabled());

  // One state for all loops: the end of either disables the button.
  ASSERT_TRUE(client_.StopAdvise("MyAdvise"));
  EXPECT_FALSE(AdviceEnabled());
  ASSERT_TRUE(client_.StartAdvise("MyAdvise"));
  EXPECT_TRUE(AdviceEnabled());
}

TEST_F(ServerTest, AdviceWithoutLoopsSendsNothing) {
  Press(server::kCommand1Id);
  Pump(300);
  EXPECT_TRUE(client_.Updates().empty());
  EXPECT_EQ(client_.Request("MyRequest"), "The server input window is empty.");
}

TEST_F(ServerTest, ConnectionsOnAnyTopicButNotWithoutOne) {
  ASSERT_EQ(client_.Execute("MIN"), kAck);
  ASSERT_TRUE(WaitFor([&] { return Minimized(); }));
  DdeClient other;
  EXPECT_TRUE(other.Connect(Service(), "AnotherTopic"));
  EXPECT_TRUE(WaitFor([&] { return Normal(); }));
  Poke("same text");
  EXPECT_EQ(other.Request("MyRequest"), "same text");

  DdeClient wildcard;
  EXPECT_FALSE(wildcard.Connect(Service(), nullptr));
  EXPECT_FALSE(wildcard.Connect(nullptr, nullptr));
}

}  // namespace
}  // namespace e2e
