#include "core/client_data.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

using namespace std::string_literals;

struct AdviseCase {
  std::string block;
  std::optional<std::string> shown;  // nullopt: the data box keeps its text
};

TEST(ClientData, AdviseBlockShowsAllButTheLastThreeBytes) {
  const AdviseCase cases[] = {
      {"", std::nullopt},
      {"a", ""},
      {"ab", ""},
      {"\0\0\0"s, ""},
      {"abc", ""},
      {"abcd", "a"},
      {"abc\0\0\0"s, "abc"},
      {"The server input window is empty.\0\0\0"s, "The server input window is empty."},
      {"a\0c\0\0\0"s, "a"},         // stops at the first zero byte
      {"\0bc\0\0\0"s, ""},
      {"line\r\nnext\0\0\0"s, "line\r\nnext"},
  };
  for (const AdviseCase& c : cases) {
    const auto shown = AdviseText(c.block);
    ASSERT_EQ(shown.has_value(), c.shown.has_value()) << "block of " << c.block.size() << " bytes";
    if (shown) {
      EXPECT_EQ(*shown, *c.shown) << "block of " << c.block.size() << " bytes";
    }
  }
}

TEST(ClientData, AdviseShownLengthOfLargeBlocks) {
  EXPECT_EQ(AdviseShownLength(16u << 20), (16u << 20) - 3);
  EXPECT_EQ(AdviseShownLength(3), 0u);
  EXPECT_EQ(AdviseShownLength(0), std::nullopt);
}

TEST(ClientData, RequestReplyIsShownUpToTheFirstZeroByte) {
  EXPECT_EQ(ShownText(""), "");
  EXPECT_EQ(ShownText("abc"), "abc");                // no terminator: every byte
  EXPECT_EQ(ShownText("ab\0cd"s), "ab");
  EXPECT_EQ(ShownText("abc\0"s), "abc");
  const std::string big(1u << 20, 'x');
  EXPECT_EQ(ShownText(big).size(), big.size());
}

}  // namespace
}  // namespace core
