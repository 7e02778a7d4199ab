// What an unusual or careless client sends must neither crash nor hang the
// server, nor lose more than the contract drops.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/server/server_fixture.h"

namespace e2e {
namespace {

using namespace std::string_literals;

TEST_F(ServerTest, SixteenMegabytePokeComesBackWhole) {
  client_.SetTimeout(600000);
  const std::string text = LargeText(16u << 20);
  ASSERT_EQ(client_.Poke("MyPoke", text), static_cast<DWORD>(DDE_FACK));
  const auto reply = client_.Request("MyRequest");
  ASSERT_TRUE(reply.has_value());
  ASSERT_EQ(reply->size(), text.size());
  EXPECT_TRUE(*reply == text);
}

TEST_F(ServerTest, MegabyteWithoutLineBreaksIsKeptAndTheWindowWrapsAgainAfterwards) {
  client_.SetTimeout(600000);
  std::string text;
  while (text.size() < (1u << 20)) text += "words without any line break ";
  ASSERT_EQ(client_.Poke("MyPoke", text), static_cast<DWORD>(DDE_FACK));
  EXPECT_TRUE(client_.Request("MyRequest") == text);

  // The data window keeps its place and ID whatever text it holds, and wraps
  // words again once the text is small.
  HWND data = Control(server::kText1Id);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(RectInParent(data).left, 45 / 15);
  EXPECT_EQ(RectInParent(data).top, 1320 / 15);
  Poke("small again");
  data = Control(server::kText1Id);
  EXPECT_EQ(GetWindowLongA(data, GWL_STYLE) & ES_AUTOHSCROLL, 0);
  EXPECT_EQ(DataWindow(), "small again");
}

TEST_F(ServerTest, LongItemNamesAreRefusedWithoutHarm) {
  const std::string longName(255, 'M');
  EXPECT_FALSE(client_.Request(longName.c_str()).has_value());
  EXPECT_EQ(client_.Poke(longName.c_str(), "x"), 0u);
  Poke("alive");
  EXPECT_EQ(client_.Request("MyRequest"), "alive");
}

TEST_F(ServerTest, OtherFormatsAreTakenAsText) {
  EXPECT_EQ(client_.Poke("MyPoke", "as bitmap", CF_BITMAP), static_cast<DWORD>(DDE_FACK));
  EXPECT_EQ(client_.Request("MyRequest", CF_BITMAP), "as bitmap");
  // A loop in another format is accepted too; its updates are text, which
  // the client's library may then refuse for that loop.
  EXPECT_TRUE(client_.StartAdvise("MyAdvise", CF_UNICODETEXT));
  EXPECT_TRUE(AdviceEnabled());
  Press(server::kCommand1Id);
  Pump(200);
  EXPECT_EQ(client_.Request("MyRequest"), "as bitmap");
}

TEST_F(ServerTest, BinaryBytesDoNotBreakTheServer) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  EXPECT_EQ(client_.Poke("MyPoke", bytes), static_cast<DWORD>(DDE_FACK));
  const auto reply = client_.Request("MyRequest");
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, bytes);
  EXPECT_EQ(client_.Execute(bytes), 0u);
  Poke("alive");
  EXPECT_EQ(client_.Request("MyRequest"), "alive");
}

TEST_F(ServerTest, TransactionTypesOutsideTheContractAreAnsweredWithNothing) {
  for (UINT type : {UINT{XTYP_ADVREQ}, UINT{XTYP_ADVDATA}, UINT{XTYP_CONNECT}, UINT{XTYP_REGISTER},
                    UINT{XTYP_REQUEST | XTYPF_NOBLOCK}, 0x1234u}) {
    DWORD result = 0;
    EXPECT_EQ(client_.Transact(type, "MyRequest", CF_TEXT, {}, &result), nullptr) << std::hex << type;
  }
  Poke("alive");
  EXPECT_EQ(client_.Request("MyRequest"), "alive");
}

}  // namespace
}  // namespace e2e
