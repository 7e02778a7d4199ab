// serve's rules: its command line, its input lines, the lines it writes and
// the bytes it answers with.
#include <gtest/gtest.h>

#include "core/byte_display.h"
#include "core/ddecmd_help.h"
#include "core/ddecmd_serve_arguments.h"
#include "core/ddecmd_serve_events.h"
#include "core/ddecmd_serve_line.h"
#include "core/ddecmd_serve_lines.h"
#include "core/ddecmd_serve_outbox.h"
#include "core/ddecmd_serve_reply.h"

namespace {

using namespace core::ddecmd;
using namespace std::string_literals;

TEST(ServeArguments, ServeIsTheFirstWordThatIsNoOptionNorItsValue) {
  const struct {
    std::vector<std::string> arguments;
    bool serve;
  } cases[] = {
      {{"serve", "A", "B"}, true},
      {{"--verbose", "serve", "A", "B"}, true},
      {{"--format", "serve", "A", "B", "request", "C"}, false},
      {{"A", "B", "request", "serve"}, false},
      {{"--", "serve", "A", "B"}, true},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsServeCommand(c.arguments), c.serve) << c.arguments.size();
}

TEST(ServeArguments, ItemsValuesAndOptions) {
  const ServeParseResult parsed = ParseServeArguments(
      {"serve", "Svc", "Top", "Price=12.5", "Empty", "File=@data.bin", "Eq=a=b", "--any-item", "--read-only",
       "--no-execute", "--force", "--exit-on-eof", "--no-terminator", "--verbose", "--format", "49153"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const ServeOptions& o = *parsed.options;
  EXPECT_EQ(o.service, "Svc");
  EXPECT_EQ(o.topic, "Top");
  ASSERT_EQ(o.items.size(), 4u);
  EXPECT_EQ(o.items[0].name, "Price");
  EXPECT_EQ(o.items[0].text, "12.5");
  EXPECT_FALSE(o.items[0].fromFile);
  EXPECT_EQ(o.items[1].name, "Empty");
  EXPECT_EQ(o.items[1].text, "");
  EXPECT_TRUE(o.items[2].fromFile);
  EXPECT_EQ(o.items[2].text, "data.bin");
  EXPECT_EQ(o.items[2].index, 5u);
  EXPECT_EQ(o.items[3].text, "a=b");
  EXPECT_TRUE(o.anyItem && o.readOnly && o.noExecute && o.force && o.exitOnEof && o.noTerminator && o.verbose);
  ASSERT_TRUE(o.extraFormat);
  EXPECT_EQ(o.extraFormat->kind, FormatKind::kNumber);
  EXPECT_EQ(o.extraFormat->number, 49153u);
}

TEST(ServeArguments, RefusedLines) {
  const std::vector<std::vector<std::string>> refused = {
      {"serve", "A"},
      {"serve", "", "B"},
      {"serve", "A", "B", "=value"},
      {"serve", "A", "B", std::string(256, 'i')},
      {"serve", "A", "B", "--format", "text"},
      {"serve", "A", "B", "--format", "unicode"},
      {"serve", "A", "B", "--format", "0"},
      {"serve", "A", "B", "--format", "13"},
      {"serve", "A", "B", "--format"},
      {"serve", "A", "B", "--timeout", "5"},
      {"serve", "A", "B", "--force=1"},
  };
  for (const auto& arguments : refused) {
    const ServeParseResult parsed = ParseServeArguments(arguments);
    EXPECT_FALSE(parsed.options) << arguments.back();
    EXPECT_FALSE(parsed.error.empty()) << arguments.back();
  }
  EXPECT_TRUE(ParseServeArguments({"serve", "--help"}).help);
}

TEST(ServeInputLine, ItemAndValueInTheEscapesOfShow) {
  const struct {
    std::string line;
    std::string item;
    std::string value;
  } cases[] = {
      {"Price 12.5", "Price", "12.5"},
      {"Price", "Price", ""},
      {"Price ", "Price", ""},
      {"Row a\\tb\\r\\nc\\td", "Row", "a\tb\r\nc\td"},
      {"Bin \\0\\xff\\xAB\\\\", "Bin", std::string("\0\xff\xab\\", 4)},
      {"My\\x20Item two words", "My Item", "two words"},
      {"Crlf value\r", "Crlf", "value"},
      {"Raw \x01\xe9", "Raw", "\x01\xe9"},
  };
  for (const auto& c : cases) {
    const InputLineParse parsed = ParseInputLine(c.line);
    ASSERT_TRUE(parsed.line) << c.line << ": " << parsed.error;
    EXPECT_EQ(parsed.line->item, c.item) << c.line;
    EXPECT_EQ(parsed.line->value, c.value) << c.line;
  }
}

TEST(ServeInputLine, MalformedLinesChangeNothing) {
  for (const std::string& line : std::vector<std::string>{"", " value", "Item \\q", "Item \\x4", "Item \\xg0", "Item end\\", "\\x00 zero",
                                 std::string(256, 'i') + " v", "It\\em v"}) {
    const InputLineParse parsed = ParseInputLine(line);
    EXPECT_FALSE(parsed.line) << line;
    EXPECT_FALSE(parsed.error.empty()) << line;
  }
}

TEST(ServeInputLine, EveryByteComesBackThroughTheEscapesOfShow) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const InputLineParse parsed = ParseInputLine("Item " + core::EscapeBytes(all));
  ASSERT_TRUE(parsed.line);
  EXPECT_EQ(parsed.line->value, all);
}

TEST(ServeInputLines, LinesInAnyPiecesAndTooLongOnesRefusedWhole) {
  LineSplitter splitter(8);
  std::vector<InputPiece> pieces;
  for (const std::string_view part : {"A 1\nB 2", "2\nC 12345678", "9 more\nD", " 4"}) splitter.Feed(part, pieces);
  splitter.Finish(pieces);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].text, "A 1");
  EXPECT_EQ(pieces[1].text, "B 22");
  EXPECT_EQ(pieces[2].kind, InputPiece::Kind::kTooLong);
  EXPECT_EQ(pieces[2].number, 3u);
  EXPECT_EQ(pieces[3].kind, InputPiece::Kind::kLine);
  EXPECT_EQ(pieces[3].text, "D 4");
  EXPECT_EQ(pieces[3].number, 4u);
}

TEST(ServeRelay, AnUpdateBecomesTheLineThatSetsItsValue) {
  const struct {
    std::string update;
    bool text;
    std::string value;
  } cases[] = {
      {"watched\0\0\0"s, true, "watched"},  // Zumbrel's trailer is no part of the text
      {"a\tb\0rest"s, true, "a\tb"},
      {"\0\x01\xff\0"s, false, "\0\x01\xff\0"s},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    const std::string line = RelayLine("My Item", c.update, c.text);
    ASSERT_EQ(line.back(), '\n');
    const InputLineParse parsed = ParseInputLine(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(parsed.line) << line;
    EXPECT_EQ(parsed.line->item, "My Item");
    EXPECT_EQ(parsed.line->value, c.value) << line;
  }
  EXPECT_TRUE(ParseArguments({"A", "B", "advise", "X", "--lines"}).options);
  EXPECT_FALSE(ParseArguments({"A", "B", "advise", "X", "--lines", "--warm"}).options);
  EXPECT_FALSE(ParseArguments({"A", "B", "advise", "X", "--lines", "--raw"}).options);
  EXPECT_FALSE(ParseArguments({"A", "B", "request", "X", "--lines"}).options);
}

TEST(ServeInputLines, TheHelpStatesTheLimit) {
  EXPECT_NE(kHelpText.find("at most " + std::to_string(kLongestLineBytes) + " bytes a line"), std::string::npos);
}

TEST(ServeInputLines, ALineOfExactlyTheLimitPasses) {
  LineSplitter splitter(kLongestLineBytes);
  std::vector<InputPiece> pieces;
  const std::string longest = "I " + std::string(kLongestLineBytes - 2, 'v');
  splitter.Feed(longest + "\n", pieces);
  splitter.Feed(longest + "v\n", pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text.size(), kLongestLineBytes);
  EXPECT_EQ(pieces[1].kind, InputPiece::Kind::kTooLong);
  // A 16 MiB value with every byte escaped, after the longest name so written.
  EXPECT_GE(kLongestLineBytes, 4 * 255 + 1 + 4 * (std::size_t{16} << 20));
}

TEST(ServeEvents, LinesAScriptSplitsAtBlanks) {
  EXPECT_EQ(EventLine(std::nullopt, PokeEvent("My Item", std::string("a b\0\n", 5))), "poke My\\x20Item a b\\0\\n\n");
  EXPECT_EQ(EventLine(std::nullopt, ExecuteEvent("MAX")), "execute MAX\n");
  EXPECT_EQ(EventLine(std::nullopt, ConnectEvent("Top ic")), "connect Top\\x20ic\n");
  EXPECT_EQ(EventLine(std::nullopt, AdviseStartEvent("Price", "unicode")), "advise-start Price unicode\n");
  EXPECT_EQ(EventLine(std::nullopt, AdviseStopEvent("Price")), "advise-stop Price\n");
  EXPECT_EQ(EventLine(1250, DisconnectEvent()), "1.250 disconnect\n");
  EXPECT_EQ(EventLine(7, DisconnectEvent()), "0.007 disconnect\n");
}

TEST(ServeOutbox, DropsAndCountsWhatDoesNotFitAndTakesOneLargeLineAlone) {
  Outbox outbox(2, 10);
  EXPECT_TRUE(outbox.Push(std::string(50, 'x')));  // alone: fits however large
  EXPECT_FALSE(outbox.Push("a"));
  ASSERT_TRUE(outbox.Pop());
  EXPECT_TRUE(outbox.Push("12345"));
  EXPECT_TRUE(outbox.Push("12345"));
  EXPECT_FALSE(outbox.Push("1"));  // two lines at most
  EXPECT_EQ(outbox.Dropped(), 2u);
  EXPECT_EQ(*outbox.Pop(), "12345");
  EXPECT_FALSE(outbox.Push("123456"));  // bytes at most
  EXPECT_TRUE(outbox.Push("12345"));
  EXPECT_EQ(outbox.Dropped(), 3u);
}

TEST(ServeReply, TextGetsOneZeroAndTheExtraFormatTheBytes) {
  EXPECT_EQ(TextReply("abc", true), std::string("abc\0", 4));
  EXPECT_EQ(TextReply("abc", false), "abc");
  EXPECT_EQ(TextReply("", true), std::string(1, '\0'));
  EXPECT_EQ(UnicodeReply(u"A\u00e9", true), std::string("A\0\xe9\0\0\0", 6));
  EXPECT_EQ(UnicodeReply(u"A", false), std::string("A\0", 2));
  EXPECT_EQ(PokedValue(std::string("ab\0cd", 5), ServedFormat::kText), "ab");
  EXPECT_EQ(PokedValue(std::string("ab\0cd", 5), ServedFormat::kExtra), std::string("ab\0cd", 5));
  EXPECT_EQ(ExecutedCommand(std::string("MAX\0", 4)), "MAX");
  EXPECT_EQ(SystemItemText(SystemItem::kTopics, "Top", ""), "System\tTop");
  EXPECT_EQ(SystemItemText(SystemItem::kFormats, "Top", "Rich"), "TEXT\tUNICODETEXT\tRich");
  EXPECT_EQ(SystemItemText(SystemItem::kSysItems, "Top", ""), "Topics\tSysItems\tFormats");
}

}  // namespace
