#include "core/dde_blocks.h"

#include <gtest/gtest.h>

#include <string>


namespace {

using namespace std::string_literals;

// A block as the library lays it out: two little-endian words, then data.
std::string Block(unsigned first, unsigned second, const std::string& data) {
  return std::string{static_cast<char>(first & 0xFF), static_cast<char>(first >> 8),
                     static_cast<char>(second & 0xFF), static_cast<char>(second >> 8)} +
         data;
}

TEST(DdeBlocks, AMessageCopyIsExactlyTheHeaderAndTheData) {
  const std::string data = "abc\0\0\0"s;
  struct Case {
    std::string block;
    bool copy;
  };
  const Case cases[] = {
      {Block(0x1000, 1, data), true},
      {Block(0x0000, 1, data), false},         // an advise update's header
      {Block(0x3000, 1, data), false},         // another bit set
      {Block(0x1000, 13, data), false},        // another format
      {Block(0x1000, 1, "abc\0\0X"s), false},  // one byte differs
      {Block(0x1000, 1, data) + "x", false},   // longer
      {Block(0x1000, 1, "abc"), false},        // shorter
      {"\x00\x10"s, false},                    // not even a header
  };
  for (const Case& c : cases) EXPECT_EQ(core::IsMessageCopy(c.block, core::kRequestCopyFlags, 1, data), c.copy);
  EXPECT_TRUE(core::IsMessageCopy(Block(0, 13, data), core::kAdviseCopyFlags, 13, data));
}

TEST(DdeBlocks, ALibraryDataBlockIsItsFormatNotOwnedAndExactlyTheData) {
  const std::string command = "MAX\0"s;
  EXPECT_TRUE(core::IsLibraryDataBlock(Block(1, 0, command), 1, command));
  EXPECT_FALSE(core::IsLibraryDataBlock(Block(1, 1, command), 1, command));        // owned: not the library's
  EXPECT_FALSE(core::IsLibraryDataBlock(Block(13, 0, command), 1, command));       // another format
  EXPECT_FALSE(core::IsLibraryDataBlock(Block(1, 0, "MAX"s), 1, command));         // shorter
  EXPECT_FALSE(core::IsLibraryDataBlock(Block(1, 0, command + "X"), 1, command));  // longer
  EXPECT_FALSE(core::IsLibraryDataBlock(Block(1, 0, "MIN\0"s), 1, command));
}

TEST(DdeBlocks, AnOwnedDataBlockHasItsFormatTheOwnedMarkAndItsSize) {
  EXPECT_TRUE(core::IsAppOwnedDataBlock(4 + 10, Block(1, 1, ""), 1, 10));
  EXPECT_FALSE(core::IsAppOwnedDataBlock(4 + 11, Block(1, 1, ""), 1, 10));  // size
  EXPECT_FALSE(core::IsAppOwnedDataBlock(4 + 10, Block(1, 0, ""), 1, 10));  // not owned
  EXPECT_FALSE(core::IsAppOwnedDataBlock(4 + 10, Block(13, 1, ""), 1, 10)); // format
  EXPECT_FALSE(core::IsAppOwnedDataBlock(4 + 10, "\x01\x00"s, 1, 10));      // header cut short
}

}  // namespace
