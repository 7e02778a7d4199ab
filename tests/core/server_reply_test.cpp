#include "core/server_reply.h"

#include <gtest/gtest.h>

#include <string>


namespace {

using namespace std::string_literals;

TEST(ServerReply, RequestAndAdviseBytes) {
  struct Case {
    std::string window;
    std::string request;
    std::string advise;
  };
  const Case cases[] = {
      {"", "The server input window is empty.", "The server input window is empty.\0\0\0"s},
      {"abc", "abc", "abc\0\0\0"s},
      {"  ", "  ", "  \0\0\0"s},
      {"a\r\nb", "a\r\nb", "a\r\nb\0\0\0"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ReplyText(c.window), c.request) << c.window;
    EXPECT_EQ(core::AdviseUpdate(c.window), c.advise) << c.window;
  }
  EXPECT_EQ(core::ReplyText("").size(), 33u);
  EXPECT_EQ(core::AdviseUpdate("").size(), 36u);
  EXPECT_EQ(core::AdviseUpdate("abc").size(), 6u);
  // The window's text is passed on as it is, not copied on the way.
  const std::string window(1 << 20, 'x');
  EXPECT_EQ(core::ReplyText(window).data(), window.data());
}

TEST(ServerReply, Utf16RepliesAreLittleEndianWithTheTrailerInWholeCharacters) {
  EXPECT_EQ(core::Utf16RequestReply(u"ab"), "a\0b\0"s);
  EXPECT_EQ(core::Utf16AdviseUpdate(u"ab"), "a\0b\0\0\0\0\0"s);
  EXPECT_EQ(core::Utf16RequestReply(u"\u20AC\U0001F600"), "\xAC\x20\x3D\xD8\x00\xDE"s);
  EXPECT_EQ(core::Utf16AdviseUpdate(u"").size(), 4u);
  EXPECT_EQ(core::ReplyEncodingFor(13), core::ReplyEncoding::Utf16);
  for (unsigned other : {0u, 1u, 7u, 12u, 14u, 0xC123u}) {
    EXPECT_EQ(core::ReplyEncodingFor(other), core::ReplyEncoding::Ansi) << other;
  }
}

TEST(ServerReply, PokeTextEndsAtTheFirstZeroByte) {
  EXPECT_EQ(core::PokeText("Hello Server..."), "Hello Server...");
  EXPECT_EQ(core::PokeText("before\0after"s), "before");
  EXPECT_EQ(core::PokeText("\0"s), "");
  EXPECT_EQ(core::PokeText(""), "");
}

TEST(ServerReply, UnicodePokeTextIsTheCharactersBeforeTheFirstZeroCharacter) {
  struct Case {
    std::string data;
    std::u16string text;
  };
  const Case cases[] = {
      {"H\0i\0"s, u"Hi"},
      {"\xA9\x03\x2D\x4E"s, u"\u03A9\u4E2D"},          // outside any single-byte code page
      {"a\0\0\0b\0"s, u"a"},                         // ends at the zero character
      {"a\0\0b"s, u"a\u6200"},                         // a zero byte inside a character is no end
      {"a\0b"s, u"a"},                                 // the odd last byte is dropped
      {"\x3D\xD8\x00\xDE"s, u"\U0001F600"},            // a surrogate pair stays whole
      {"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(core::UnicodePokeText(c.data), c.text);
}

TEST(ServerReply, ItemsAreMatchedByExactName) {
  EXPECT_TRUE(core::IsRequestItem("MyRequest"));
  EXPECT_TRUE(core::IsPokeItem("MyPoke"));
  for (const char* other : {"myrequest", "MyRequest ", "MyRequest\r", "MyPoke", "", "MyAdvise"}) {
    EXPECT_FALSE(core::IsRequestItem(other)) << other;
  }
  for (const char* other : {"mypoke", "MyPokes", "", "MyRequest"}) {
    EXPECT_FALSE(core::IsPokeItem(other)) << other;
  }
}

}  // namespace
