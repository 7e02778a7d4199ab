#include "core/ddecmd_monitor_arguments.h"

#include <gtest/gtest.h>

namespace {

using namespace core::ddecmd;

TEST(MonitorArguments, ReadsEveryOption) {
  const auto parsed = ParseMonitorArguments({"monitor", "--data", "1048576", "--hex", "--global", "--service=S",
                                             "--topic", "T", "--item", "I", "--pid", "12", "--verbose",
                                             "--duration", "500", "--record-nothing"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const MonitorOptions& o = *parsed.options;
  EXPECT_EQ(o.dataBytes, 1048576u);
  EXPECT_TRUE(o.hex && o.global && o.verbose && o.recordNothing);
  EXPECT_FALSE(ParseMonitorArguments({"monitor"}).options->recordNothing);
  EXPECT_EQ(o.filter.service, "S");
  EXPECT_EQ(o.filter.topic, "T");
  EXPECT_EQ(o.filter.item, "I");
  EXPECT_EQ(o.filter.pid, 12u);
  EXPECT_EQ(o.durationMs, 500u);
  EXPECT_EQ(ParseMonitorArguments({"monitor"}).options->dataBytes, kDefaultMonitorData);
  EXPECT_TRUE(ParseMonitorArguments({"monitor", "--help"}).help);
}

TEST(MonitorArguments, RefusesWhatItCannotDo) {
  const std::vector<std::vector<std::string>> refused = {
      {"monitor", "--data", "1048577"}, {"monitor", "--data", "-1"}, {"monitor", "--data"},
      {"monitor", "--pid", "0"},        {"monitor", "--service", ""}, {"monitor", "--service", std::string(256, 's')},
      {"monitor", "extra"},             {"monitor", "--warm"},        {"monitor", "--hex=1"},
      {"monitor", "monitor"},
  };
  for (const auto& arguments : refused) {
    const auto parsed = ParseMonitorArguments(arguments);
    EXPECT_FALSE(parsed.options) << arguments.back();
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(MonitorArguments, KnowsTheCommandBehindOptionValues) {
  EXPECT_TRUE(IsMonitorCommand({"--data", "5", "monitor"}));
  EXPECT_TRUE(IsMonitorCommand({"monitor", "--hex"}));
  EXPECT_FALSE(IsMonitorCommand({"--service", "monitor"}));
  EXPECT_FALSE(IsMonitorCommand({"MyServer", "monitor", "request", "x"}));
}

}  // namespace
