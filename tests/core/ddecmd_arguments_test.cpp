#include "core/ddecmd_arguments.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace core::ddecmd {
namespace {

ParseResult Parse(std::vector<std::string> arguments) { return ParseArguments(arguments); }

TEST(DdecmdArguments, TransactionsWithOptionsAnywhere) {
  const ParseResult request =
      Parse({"--timeout", "500", "MyServer", "MyTopic", "--strip", "request", "MyRequest", "--hex"});
  ASSERT_TRUE(request.options) << request.error;
  EXPECT_EQ(request.options->command, Command::kRequest);
  EXPECT_EQ(request.options->service, "MyServer");
  EXPECT_EQ(request.options->topic, "MyTopic");
  EXPECT_EQ(request.options->items, std::vector<std::string>{"MyRequest"});
  EXPECT_EQ(request.options->timeoutMs, 500u);
  EXPECT_TRUE(request.options->strip);
  EXPECT_EQ(request.options->output, Output::kHex);

  const ParseResult advise = Parse({"S", "T", "advise", "A", "B", "--count=3", "--duration", "100", "--warm"});
  ASSERT_TRUE(advise.options) << advise.error;
  EXPECT_EQ(advise.options->items, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(advise.options->count, 3u);
  EXPECT_EQ(advise.options->durationMs, 100u);
  EXPECT_TRUE(advise.options->warm);

  const ParseResult plain = Parse({"S", "T", "request", "I"});
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->timeoutMs, kDefaultTimeoutMs);
  EXPECT_EQ(plain.options->output, Output::kAuto);
  EXPECT_EQ(plain.options->format.kind, FormatKind::kText);
}

TEST(DdecmdArguments, DataSources) {
  struct Case {
    std::vector<std::string> arguments;
    Source source;
    std::string text;
    std::size_t index;
  };
  const Case cases[] = {
      {{"S", "T", "poke", "I", "hello"}, Source::kArgument, "hello", 4},
      {{"S", "T", "poke", "I", "@in.bin"}, Source::kFile, "in.bin", 4},
      {{"S", "T", "poke", "I", "-"}, Source::kStandardInput, "", 4},
      {{"S", "T", "poke", "I", "@"}, Source::kArgument, "@", 4},       // no path: the text itself
      {{"S", "T", "poke", "I", "--", "-"}, Source::kArgument, "-", 5},  // after --, literal
      {{"S", "T", "poke", "--", "I", "@x"}, Source::kArgument, "@x", 5},
      {{"S", "T", "poke", "I", "--", "--strip"}, Source::kArgument, "--strip", 5},
      {{"--verbose", "S", "T", "execute", "MAX"}, Source::kArgument, "MAX", 4},
      {{"S", "T", "execute", "@cmd.txt"}, Source::kFile, "cmd.txt", 3},
      {{"S", "T", "execute", ""}, Source::kArgument, "", 3},
  };
  for (const Case& c : cases) {
    const ParseResult result = ParseArguments(c.arguments);
    ASSERT_TRUE(result.options) << c.arguments.back() << ": " << result.error;
    EXPECT_EQ(result.options->data.source, c.source) << c.arguments.back();
    EXPECT_EQ(result.options->data.text, c.text) << c.arguments.back();
    EXPECT_EQ(result.options->data.index, c.index) << c.arguments.back();
  }
}

TEST(DdecmdArguments, FormatsAndServices) {
  EXPECT_EQ(Parse({"S", "T", "request", "I", "--format", "unicode"}).options->format.kind, FormatKind::kUnicode);
  const Format number = Parse({"S", "T", "request", "I", "--format", "49153"}).options->format;
  EXPECT_EQ(number.kind, FormatKind::kNumber);
  EXPECT_EQ(number.number, 49153u);
  const Format name = Parse({"S", "T", "request", "I", "--format", "Rich Text Format"}).options->format;
  EXPECT_EQ(name.kind, FormatKind::kName);
  EXPECT_EQ(name.name, "Rich Text Format");

  const ParseResult all = Parse({"services"});
  ASSERT_TRUE(all.options);
  EXPECT_EQ(all.options->command, Command::kServices);
  EXPECT_TRUE(all.options->service.empty() && all.options->topic.empty());
  const ParseResult pair = Parse({"services", "PROGMAN", "PROGMAN", "--wait", "3000"});
  ASSERT_TRUE(pair.options);
  EXPECT_EQ(pair.options->service, "PROGMAN");
  EXPECT_EQ(pair.options->topic, "PROGMAN");
  EXPECT_EQ(pair.options->waitMs, 3000u);
  // A service that happens to be called "services" still transacts.
  EXPECT_EQ(Parse({"services", "T", "request", "I"}).options->command, Command::kRequest);

  EXPECT_EQ(Parse({"S", "--help", "junk"}).options->command, Command::kHelp);
  EXPECT_EQ(Parse({"--version"}).options->command, Command::kVersion);
  EXPECT_EQ(Parse({"S", "T", "poke", "I", "--", "--help"}).options->command, Command::kPoke);
}

TEST(DdecmdArguments, RefusedWithAReason) {
  const std::string longName(256, 'n');
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"S", "T"},
      {"S", "T", "fetch", "I"},
      {"S", "T", "request"},
      {"S", "T", "request", "I", "J"},
      {"S", "T", "poke", "I"},
      {"S", "T", "advise"},
      {"", "T", "request", "I"},  // an empty name would be a wildcard
      {"S", "", "request", "I"},
      {"S", "T", "request", ""},
      {"S", "T", "request", longName},
      {"S", "T", "request", "I", "--bogus"},
      {"S", "T", "request", "I", "-x"},
      {"S", "T", "request", "I", "--timeout"},
      {"S", "T", "request", "I", "--timeout", "0"},
      {"S", "T", "request", "I", "--timeout", "-5"},
      {"S", "T", "request", "I", "--timeout", "2147483648"},
      {"S", "T", "request", "I", "--timeout", "12ms"},
      {"S", "T", "request", "I", "--format", "0"},
      {"S", "T", "request", "I", "--format", "65536"},
      {"S", "T", "request", "I", "--format", ""},
      {"S", "T", "request", "I", "--strip=yes"},
      {"S", "T", "request", "I", "--show", "--hex"},
      {"S", "T", "execute", "MAX", "--format", "text"},  // the DDEML converts commands itself
      {"S", "T", "request", "I", "--count", "3"},
      {"S", "T", "poke", "I", "D", "--strip"},
      {"S", "T", "request", "I", "--no-terminator"},
      {"S", "T", "advise", "A", "B", "--raw"},
      {"S", "T", "advise", "A", "--count", "0"},
      {"services", "S", "T", "--hex"},
  };
  for (const auto& arguments : cases) {
    const ParseResult result = ParseArguments(arguments);
    std::string line;
    for (const auto& a : arguments) line += "[" + a.substr(0, 20) + "]";
    EXPECT_FALSE(result.options) << line;
    EXPECT_FALSE(result.error.empty()) << line;
  }
}

// What a refusal repeats of the command line goes to a console: escaped.
TEST(DdecmdArguments, RefusalsRepeatArgumentsEscaped) {
  const std::vector<std::vector<std::string>> cases = {
      {"S", "T", "fetch\x1b[2J\n", "I"},
      {"S", "T", "request", "I", "--bogus\x1b[2J\n"},
      {"S", "T", "request", "I", "--timeout", "\x1b[2J\n"},
      {"S", "T", "advise", "A", "--count", "\x1b[2J\n"},
  };
  for (const auto& arguments : cases) {
    const std::string error = ParseArguments(arguments).error;
    EXPECT_NE(error.find("\\x1b[2J\\n"), std::string::npos) << error;
    EXPECT_TRUE(std::none_of(error.begin(), error.end(), [](char c) { return c < 0x20 || c == 0x7f; })) << error;
  }
}

}  // namespace
}  // namespace core::ddecmd
