// ddecmd against the real Zumbrel: every transaction with its exact bytes,
// refusals and missing servers with their statuses, 16 MB both ways, and
// advise loops counted per press of "Advice".

#include <regex>

#include "core/byte_display.h"
#include "dde/data.h"
#include "tests/e2e/ddecmd/ddecmd_runner.h"
#include "tests/e2e/server/server_fixture.h"

namespace e2e {
namespace {

using namespace std::string_literals;

class DdecmdWithZumbrel : public ServerTest {
 protected:
  static std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

  // Waits until the watch has written `lines` lines.
  bool WaitForLines(const DdecmdRun& run, std::size_t lines) {
    return WaitFor([&] { return LineCount(run.OutputSoFar()) >= lines; });
  }
  // "Advice" is enabled from the start: a watch with --verbose says when its
  // loops run.
  bool WaitForLoops(const DdecmdRun& run, std::size_t loops) {
    return WaitFor([&] { return LineCount(run.ErrorSoFar()) >= loops; });
  }
};

TEST_F(DdecmdWithZumbrel, TransactionsCarryExactBytes) {
  const std::string text = "line one\r\nline two\ttabbed \\ end";
  DdecmdResult poke = RunDdecmd(L"MyServer MyTopic poke MyPoke \"line one\r\nline two\ttabbed \\ end\"");
  EXPECT_EQ(poke.exitCode, 0u) << poke.err;
  EXPECT_EQ(poke.err, "");
  EXPECT_EQ(DataWindow(), text);

  // Replies go to a file as they came, with nothing added; scripted runs in
  // a row all succeed.
  for (int i = 0; i < 5; ++i) {
    DdecmdResult request = RunDdecmd(L"MyServer MyTopic request MyRequest");
    EXPECT_EQ(request.exitCode, 0u) << request.err;
    EXPECT_EQ(request.out, text);
  }

  // Standard input in binary mode: no stop at 0x1A, "\n" stays one byte.
  const std::string binary = "a\nb\x1a" "c\r\nd";
  EXPECT_EQ(RunDdecmd(L"MyServer MyTopic poke MyPoke -", binary).exitCode, 0u);
  EXPECT_EQ(RunDdecmd(L"MyServer MyTopic request MyRequest").out, binary);
  EXPECT_EQ(RunDdecmd(L"MyServer MyTopic request MyRequest --show").out, core::EscapeBytes(binary) + "\n");
  EXPECT_EQ(RunDdecmd(L"MyServer MyTopic request MyRequest --hex").out, core::HexDump(binary));

  TemporaryFile file("from a file");
  DdecmdResult fromFile = RunDdecmd(L"--verbose MyServer MyTopic poke MyPoke @" + Quoted(file.path()));
  EXPECT_EQ(fromFile.exitCode, 0u) << fromFile.err;
  EXPECT_NE(fromFile.err.find("the poke of MyPoke in CF_TEXT (1): 12 bytes in "), std::string::npos) << fromFile.err;
  EXPECT_EQ(DataWindow(), "from a file");

  // Data that begins with '-' or '@' after "--".
  EXPECT_EQ(RunDdecmd(L"MyServer MyTopic poke MyPoke -- @-x").exitCode, 0u);
  EXPECT_EQ(DataWindow(), "@-x");

  EXPECT_EQ(RunDdecmd(L"MyServer MyTopic execute MAX").exitCode, 0u);
  EXPECT_TRUE(WaitFor([&] { return Maximized(); }));
  EXPECT_EQ(RunDdecmd(L"MyServer MyTopic execute NORMAL").exitCode, 0u);
  EXPECT_TRUE(WaitFor([&] { return Normal(); }));
}

TEST_F(DdecmdWithZumbrel, UnicodePokeTakesTheWideCommandLine) {
  // Outside the ANSI code page the argument is only whole in its wide form.
  const std::wstring text = L"Gr\u00fc\u00dfe \u03a9 \u4e2d";
  DdecmdResult poke = RunDdecmd(L"MyServer MyTopic poke MyPoke --format unicode \"" + text + L"\"");
  EXPECT_EQ(poke.exitCode, 0u) << poke.err;
  const std::u16string wide(text.begin(), text.end());
  EXPECT_EQ(DataWindow(), dde::AnsiText(wide));
  // A unicode reply comes back converted to the ANSI code page.
  const DdecmdResult request = RunDdecmd(L"MyServer MyTopic request MyRequest --format unicode");
  EXPECT_EQ(request.exitCode, 0u) << request.err;
  EXPECT_EQ(request.out, dde::AnsiText(wide));
}

TEST_F(DdecmdWithZumbrel, FailuresNameWhatHappened) {
  struct Case {
    std::wstring arguments;
    DWORD status;
    std::string message;
  };
  const Case cases[] = {
      {L"MyServer MyTopic request Nope", 1, "ddecmd: MyServer refused the request of Nope (DMLERR_NOTPROCESSED)\n"},
      {L"MyServer MyTopic poke Nope x", 1, "ddecmd: MyServer refused the poke of Nope\n"},
      {L"MyServer MyTopic execute BOGUS", 1, "ddecmd: MyServer refused the execute (DMLERR_NOTPROCESSED)\n"},
      {L"NoSuchServer MyTopic request MyRequest", 2,
       "ddecmd: no server answers NoSuchServer|MyTopic (DMLERR_NO_CONV_ESTABLISHED)\n"},
      {L"services NoSuchServer MyTopic", 2, "ddecmd: no server answers NoSuchServer|MyTopic (DMLERR_NO_CONV_ESTABLISHED)\n"},
      {L"MyServer MyTopic request", 64, "ddecmd: usage: ddecmd SERVICE TOPIC request ITEM\n"},
      {L"\"\" MyTopic request MyRequest", 64, "ddecmd: the service name is empty\n"},
      {L"MyServer MyTopic poke MyPoke @no-such-file.bin", 64, ""},
  };
  for (const Case& c : cases) {
    const DdecmdResult result = RunDdecmd(c.arguments);
    EXPECT_EQ(result.exitCode, c.status) << result.err;
    if (!c.message.empty()) {
      EXPECT_EQ(result.err, c.message);
    }
    EXPECT_EQ(LineCount(result.err), 1u) << result.err;
    EXPECT_EQ(result.out, "");
  }
  const DdecmdResult pair = RunDdecmd(L"services MyServer MyTopic");
  EXPECT_EQ(pair.exitCode, 0u);
  EXPECT_EQ(pair.out, "MyServer|MyTopic\n");
}

TEST_F(DdecmdWithZumbrel, SixteenMegabytesBothWays) {
  std::string big;
  big.reserve(16 << 20);
  for (std::size_t i = 0; big.size() < (16u << 20); ++i) {
    big += "line " + std::to_string(i) + " of the large poke\r\n";
  }
  big.resize(16u << 20);
  TemporaryFile file(big);
  // Zumbrel takes several seconds to show 16 MB: far past the default time-out.
  DdecmdResult poke = RunDdecmd(L"MyServer MyTopic poke MyPoke --timeout 120000 @" + Quoted(file.path()), {}, 180000);
  ASSERT_EQ(poke.exitCode, 0u) << poke.err;
  DdecmdResult request = RunDdecmd(L"MyServer MyTopic request MyRequest --timeout 120000", {}, 180000);
  ASSERT_EQ(request.exitCode, 0u) << request.err;
  EXPECT_EQ(request.out.size(), big.size());
  EXPECT_TRUE(request.out == big) << "the 16 MB reply differs from what was poked";
}

TEST_F(DdecmdWithZumbrel, AdviseCountsEveryPress) {
  Poke("watched");
  // Two loops on the one item: each press is an update on both.
  DdecmdRun watch(L"MyServer MyTopic advise MyAdvise MyAdvise --count 4 --verbose");
  ASSERT_TRUE(WaitForLoops(watch, 2));
  Press(server::kCommand1Id);
  ASSERT_TRUE(WaitForLines(watch, 2));
  Press(server::kCommand1Id);
  const DdecmdResult result = watch.Finish(kPatienceMs);
  EXPECT_EQ(result.exitCode, 0u) << result.err;
  EXPECT_EQ(result.err,
            "ddecmd: the advise loop on MyAdvise in CF_TEXT (1) runs\n"
            "ddecmd: the advise loop on MyAdvise in CF_TEXT (1) runs\n");
  EXPECT_EQ(LineCount(result.out), 4u) << result.out;
  const std::regex line(R"(\d+\.\d{3} MyAdvise 10 watched\\0\\0\\0)");
  std::size_t start = 0;
  for (std::size_t end; (end = result.out.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_TRUE(std::regex_match(result.out.substr(start, end - start), line)) << result.out;
  }
  // The loops were stopped on the way out.
  EXPECT_TRUE(WaitFor([&] { return !AdviceEnabled(); }));
}

TEST_F(DdecmdWithZumbrel, WatchEndsWhenTheServerGoes) {
  DdecmdRun watch(L"MyServer MyTopic advise MyAdvise --raw --verbose");
  ASSERT_TRUE(WaitForLoops(watch, 1));
  Press(server::kCommand1Id);
  ASSERT_TRUE(WaitFor([&] { return !watch.OutputSoFar().empty(); }));
  client_.Disconnect();
  server_.Close(kPatienceMs);
  const DdecmdResult result = watch.Finish(kPatienceMs);
  EXPECT_EQ(result.exitCode, 2u) << result.err;
  EXPECT_EQ(result.err,
            "ddecmd: the advise loop on MyAdvise in CF_TEXT (1) runs\n"
            "ddecmd: the conversation with MyServer|MyTopic ended: the server went away\n");
  EXPECT_EQ(result.out, "The server input window is empty.\0\0\0"s);  // --raw: the bytes alone
}

}  // namespace
}  // namespace e2e
