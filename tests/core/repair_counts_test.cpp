#include "core/repair_counts.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(RepairCounts, WrittenCountsReadBack) {
  const RepairCounts counts{{"client.freed", 20000}, {"client.left_alone", 0}, {"server.verified", 18446744073709551615u}};
  const std::string text = FormatRepairCounts(counts);
  EXPECT_EQ(text, "client.freed 20000\nclient.left_alone 0\nserver.verified 18446744073709551615\n");
  EXPECT_EQ(ParseRepairCounts(text), counts);
}

TEST(RepairCounts, MalformedLinesAreIgnored) {
  const RepairCounts parsed = ParseRepairCounts(
      "client.freed 3\r\n"
      "no value\n"
      " 5\n"
      "client.skipped\n"
      "client.unswept -1\n"
      "client.left_alone 2x\n"
      "client.freed 4\n"
      "\n"
      "server.failed 7");
  EXPECT_EQ(parsed, (RepairCounts{{"client.freed", 4}, {"server.failed", 7}}));
}

}  // namespace
}  // namespace core
