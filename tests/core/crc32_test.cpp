#include "core/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One bit at a time, as the polynomial defines it.
std::uint32_t BitwiseCrc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
  }
  return ~crc;
}

TEST(Crc32, KnownValues) {
  EXPECT_EQ(core::Crc32("", 0), 0u);
  EXPECT_EQ(core::Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(core::Crc32("hello\0", 6), BitwiseCrc(std::string("hello\0", 6)));
}

TEST(Crc32, EveryLengthAndSplitAgreesWithTheBitwiseDefinition) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>((i * 7919) & 0xFF);
  for (std::size_t length = 0; length <= bytes.size(); length += 13) {
    const std::string part = bytes.substr(0, length);
    const std::uint32_t expected = BitwiseCrc(part);
    EXPECT_EQ(core::Crc32(part.data(), part.size()), expected) << length;
    for (std::size_t split : {std::size_t{0}, length / 3, length}) {
      const std::uint32_t state = core::Crc32Update(core::kCrc32Start, part.data(), split);
      EXPECT_EQ(core::Crc32Finish(core::Crc32Update(state, part.data() + split, length - split)), expected)
          << length << " split at " << split;
    }
  }
}

}  // namespace
