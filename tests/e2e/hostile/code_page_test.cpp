// Text that the ANSI code page cannot hold, poked to Zumbrel or typed into
// Quorla: it arrives converted as the system converts it ('?' for what the
// code page lacks), never cut short and never crashing either program.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/hostile/code_page.h"
#include "tests/e2e/server/server_fixture.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

using namespace std::string_literals;

// Bytes that cp1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) and that
// a double-byte code page reads as a lone lead byte, between plain letters.
const std::string kBytesTheCodePageLacks = "a\x81 b\x8D c\x8F d\x90 e\x9D f\xFF end"s;

TEST_F(ServerTest, UnicodePokeArrivesConvertedToTheCodePage) {
  std::printf("ANSI code page: %u\n", GetACP());
  const std::wstring cases[] = {
      kForeignText,
      kForeignText + L'\0',         // ended by a zero character, as most senders do
      L"\u00E9t\u00E9 \u00E0 Z\u00FCrich",  // all in cp1252
      L"\U0001F600\U0001F601",      // nothing but characters outside the code page
  };
  for (const std::wstring& text : cases) {
    const std::string expected = Ansi(text.substr(0, text.find(L'\0')));
    ASSERT_EQ(client_.Poke("MyPoke", UnicodeBytes(text), CF_UNICODETEXT), static_cast<DWORD>(DDE_FACK));
    EXPECT_EQ(client_.Request("MyRequest"), expected);
    EXPECT_EQ(DataWindow(), expected);
  }
  EXPECT_NE(Ansi(kForeignText).find(" - end"), std::string::npos);
}

TEST_F(ServerTest, BytesTheCodePageLacksAreKeptAsTheSystemKeepsThem) {
  ASSERT_EQ(client_.Poke("MyPoke", kBytesTheCodePageLacks), static_cast<DWORD>(DDE_FACK));
  const std::string expected = Ansi(Wide(kBytesTheCodePageLacks));
  EXPECT_EQ(client_.Request("MyRequest"), expected);
  EXPECT_EQ(DataWindow(), expected);
  EXPECT_EQ(expected.substr(expected.size() - 4), " end");
}

TEST_F(ZumbrelTest, UnicodeSetOrTypedIntoTheDataBoxIsPokedConverted) {
  DdeClient observer;
  ASSERT_TRUE(observer.ConnectWithin(core::kServiceName.data(), core::kTopicName.data(), kPatienceMs));
  InitializeWith("MyPoke");

  ASSERT_TRUE(quorla_.SetText(kText3Id, kForeignText));
  ASSERT_TRUE(quorla_.Press(kCommand3Id));
  ASSERT_TRUE(WaitFor([&] { return ServerData() == Ansi(kForeignText); })) << ServerData();
  EXPECT_EQ(observer.Request("MyRequest"), Ansi(kForeignText));

  // Typed: the keyboard's characters reach the ANSI window converted.
  const std::wstring typed = L"typed \u00FC \u03A9 \u4E2D end";
  ASSERT_TRUE(quorla_.SetText(kText3Id, std::string()));
  ASSERT_TRUE(quorla_.Type(kText3Id, typed));
  ASSERT_TRUE(quorla_.Press(kCommand3Id));
  ASSERT_TRUE(WaitFor([&] { return ServerData() == Ansi(typed); })) << ServerData();
  EXPECT_EQ(observer.Request("MyRequest"), Ansi(typed));
}

TEST_F(ZumbrelTest, RequestedBytesTheCodePageLacksShowAsTheSystemShowsThem) {
  SetServerData(kBytesTheCodePageLacks);
  InitializeWith("MyRequest");
  ASSERT_TRUE(quorla_.Press(kCommand4Id));
  const std::string expected = Ansi(Wide(kBytesTheCodePageLacks));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id) == expected; })) << quorla_.Text(kText3Id);
  EXPECT_EQ(quorla_.WideText(kText3Id), Wide(expected));
}

// Service, topic and item typed with characters outside the code page go
// out converted: a topic is any topic to Zumbrel, but "MyServer?" and
// "MyPoke?" name nothing it offers.  Every failure is silent.
TEST_F(ZumbrelTest, UnicodeNamesGoOutConverted) {
  struct Case {
    int box;
    std::wstring text;
    bool pokeTaken;
  };
  const Case cases[] = {
      {kText1Id, L"MyServer\u03A9", false},
      {kText2Id, L"MyTopic\u03A9\u4E2D", true},
      {kCombo1Id, L"MyPoke\u03A9", false},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(Ansi(c.text));
    const std::string before = "before " + std::to_string(++round);
    SetServerData(before);
    InitializeWith("MyPoke");
    const std::string poked = "poked " + std::to_string(round);
    ASSERT_TRUE(quorla_.SetText(kText3Id, poked));
    ASSERT_TRUE(quorla_.SetText(c.box, c.text));
    ASSERT_TRUE(quorla_.Press(kCommand3Id));
    ASSERT_TRUE(quorla_.WaitIdle(10000));
    if (c.pokeTaken) {
      EXPECT_TRUE(WaitFor([&] { return ServerData() == poked; })) << ServerData();
    } else {
      EXPECT_EQ(ServerData(), before);
    }
    EXPECT_TRUE(FindMessageBox(quorla_.processId(), kAppTitle) == nullptr);
    // Back to the names of the service for the next case.
    ASSERT_TRUE(quorla_.Press(kCommand5Id));
    ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10000000"; }));
    ASSERT_TRUE(quorla_.SetText(kText1Id, std::string(core::kServiceName)));
    ASSERT_TRUE(quorla_.SetText(kText2Id, std::string(core::kTopicName)));
  }
}

}  // namespace
}  // namespace e2e
