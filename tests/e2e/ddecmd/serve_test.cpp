// ddecmd serve against the tests' DDE client and ddecmd itself: what a
// client gets, what the script hears of it, advise loops fed from standard
// input, the options that refuse, the System topic, the already-served
// check, a script that stops reading, and 16 MB values both ways.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_display.h"
#include "tests/e2e/ddecmd/ddecmd_runner.h"
#include "tests/e2e/ddecmd/serve_process.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

using namespace std::string_literals;

constexpr const char* kService = "ServeTest";
constexpr DWORD kEndMs = 20000;

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Connected once serve has registered (a failed attempt leaves no event).
std::unique_ptr<DdeClient> Client(const char* topic = "T") {
  auto client = std::make_unique<DdeClient>();
  if (!client->ConnectWithin(kService, topic, kEndMs)) return nullptr;
  return client;
}

std::string Utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

TEST(Serve, RequestsPokesAndExecutesAreAnsweredAndReported) {
  TemporaryFile binary("\x01\0\xff"s);
  ServeProcess serve(L"ServeTest T Price=12.5 Empty Bin=@" + binary.path() + L" --exit-on-eof");
  ASSERT_TRUE(serve.Started());
  auto client = Client();
  ASSERT_TRUE(client);

  const struct {
    const char* item;
    UINT format;
    std::optional<std::string> reply;
  } requests[] = {
      {"Price", CF_TEXT, "12.5\0"s},
      {"pRICE", CF_TEXT, "12.5\0"s},  // names compare as the library compares them
      {"Empty", CF_TEXT, "\0"s},
      {"Bin", CF_TEXT, "\x01\0\xff\0"s},
      {"Price", CF_UNICODETEXT, Utf16(u"12.5") + "\0\0"s},
      {"Nope", CF_TEXT, std::nullopt},
      {"Price", CF_BITMAP, std::nullopt},
  };
  for (const auto& r : requests) EXPECT_EQ(client->Request(r.item, r.format), r.reply) << r.item << " " << r.format;

  EXPECT_TRUE(client->Poke("Price", "13\0"s) & DDE_FACK);
  EXPECT_EQ(client->Request("Price"), "13\0"s);
  EXPECT_FALSE(client->Poke("Nope", "x\0"s) & DDE_FACK);
  // Unicode text is converted from and to the ANSI code page, as Zumbrel
  // converts it: what the code page lacks comes back as '?'.
  EXPECT_TRUE(client->Poke("Empty", Utf16(u"\u00e9\u4e00") + "\0\0"s, CF_UNICODETEXT) & DDE_FACK);
  EXPECT_EQ(client->Request("Empty"), "\xe9?\0"s);
  EXPECT_EQ(client->Request("Empty", CF_UNICODETEXT), Utf16(u"\u00e9?") + "\0\0"s);
  EXPECT_TRUE(client->Execute("HELLO\0"s) & DDE_FACK);
  // A line of standard input names the item in any case too.
  ASSERT_TRUE(serve.Write("PRICE 14\n"));
  EXPECT_TRUE(WaitFor([&] { return client->Request("Price") == "14\0"s; }));
  EXPECT_FALSE(client->StartAdvise("Price", CF_BITMAP));
  client->Disconnect();

  ASSERT_TRUE(serve.WaitForOutput("disconnect\n"));
  serve.CloseInput();
  EXPECT_EQ(serve.Finish(kEndMs), 0u) << serve.Errors();
  EXPECT_EQ(serve.Output(), "connect T\npoke Price 13\npoke Empty \\xe9?\nexecute HELLO\ndisconnect\n");
  EXPECT_EQ(serve.Errors(), "");
}

TEST(Serve, OptionsThatChangeWhatIsAnsweredAndTaken) {
  const UINT raw = RegisterClipboardFormatA("ServeTestRaw");
  const struct {
    const wchar_t* options;
    std::function<void(DdeClient&)> check;
  } cases[] = {
      {L"--read-only",
       [](DdeClient& c) {
         EXPECT_FALSE(c.Poke("Price", "x\0"s) & DDE_FACK);
         EXPECT_EQ(c.Request("Price"), "12.5\0"s);
       }},
      {L"--no-execute", [](DdeClient& c) { EXPECT_FALSE(c.Execute("X\0"s) & DDE_FACK); }},
      {L"--any-item",
       [](DdeClient& c) {
         EXPECT_EQ(c.Request("Anything"), "\0"s);
         EXPECT_TRUE(c.Poke("Other", "v\0"s) & DDE_FACK);
         EXPECT_EQ(c.Request("OTHER"), "v\0"s);
         EXPECT_TRUE(c.StartAdvise("Third"));
       }},
      {L"--no-terminator",
       [](DdeClient& c) {
         EXPECT_EQ(c.Request("Price"), "12.5");
         EXPECT_EQ(c.Request("Price", CF_UNICODETEXT), Utf16(u"12.5"));
       }},
      {L"--format ServeTestRaw",
       [raw](DdeClient& c) {
         EXPECT_EQ(c.Request("Price", raw), "12.5");
         EXPECT_TRUE(c.Poke("Price", "a\0b"s, raw) & DDE_FACK);
         EXPECT_EQ(c.Request("Price", raw), "a\0b"s);
         EXPECT_EQ(c.Request("Price"), "a\0b\0"s);
         EXPECT_TRUE(c.StartAdvise("Price", raw));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "serve with " << std::string(c.options, c.options + wcslen(c.options)));
    ServeProcess serve(L"ServeTest T Price=12.5 --exit-on-eof " + std::wstring(c.options));
    auto client = Client();
    ASSERT_TRUE(client);
    c.check(*client);
    client.reset();
    serve.CloseInput();
    EXPECT_EQ(serve.Finish(kEndMs), 0u) << serve.Errors();
    EXPECT_EQ(serve.Errors(), "");
  }
}

// Each input line feeds every loop on its item once, with exact bytes: hot
// text and Unicode loops the value, a warm loop the notice; several loops
// on one item all get every update.  A malformed line is reported with its
// number and changes nothing; a poke goes to the item's other loops.
TEST(Serve, AdviseLoopsAreFedOncePerInputLine) {
  ServeProcess serve(L"ServeTest T Row --exit-on-eof");
  std::vector<std::unique_ptr<DdeClient>> hot;
  for (int i = 0; i < 4; ++i) {
    hot.push_back(Client());
    ASSERT_TRUE(hot.back());
    ASSERT_TRUE(hot.back()->StartAdvise("Row"));
  }
  auto unicode = Client();
  auto warm = Client();
  ASSERT_TRUE(unicode && warm);
  ASSERT_TRUE(unicode->StartAdvise("ROW", CF_UNICODETEXT));
  ASSERT_NE(warm->Transact(XTYP_ADVSTART | XTYPF_NODATA, "Row", CF_TEXT, {}, nullptr), nullptr);
  ASSERT_TRUE(serve.WaitForOutput("advise-start Row unicode\n"));

  ASSERT_TRUE(serve.Write("Row a\\tb\\r\\nc\\td\nRow \\0\\xff\nRow \\q\nRow last\r\n"));
  const std::vector<std::string> values = {"a\tb\r\nc\td", "\0\xff"s, "last"};
  for (auto& client : hot) {
    ASSERT_TRUE(client->WaitForUpdates(3, kEndMs)) << client->Updates().size();
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(client->Updates()[i].bytes, values[i] + '\0') << i;
  }
  ASSERT_TRUE(unicode->WaitForUpdates(3, kEndMs));
  EXPECT_EQ(unicode->Updates()[1].bytes, "\0\0\xff\0\0\0"s);
  ASSERT_TRUE(warm->WaitForUpdates(3, kEndMs));
  for (const AdviseUpdate& update : warm->Updates()) EXPECT_EQ(update.bytes, "");
  EXPECT_TRUE(serve.WaitForErrors("ddecmd: input line 3 ignored: in the value: unknown escape \\q\n"));

  // The poker's own loop is not fed its own value; the next line feeds all.
  ASSERT_TRUE(hot[0]->Poke("Row", "poked\0"s) & DDE_FACK);
  ASSERT_TRUE(hot[1]->WaitForUpdates(4, kEndMs));
  EXPECT_EQ(hot[1]->Updates()[3].bytes, "poked\0"s);
  ASSERT_TRUE(serve.Write("Row final\n"));
  for (std::size_t i = 1; i < hot.size(); ++i) ASSERT_TRUE(hot[i]->WaitForUpdates(5, kEndMs)) << i;
  ASSERT_TRUE(hot[0]->WaitForUpdates(4, kEndMs));
  EXPECT_EQ(hot[0]->Updates().size(), 4u);
  EXPECT_EQ(hot[0]->Updates()[3].bytes, "final\0"s);
  ASSERT_TRUE(hot[1]->StopAdvise("Row"));
  ASSERT_TRUE(serve.WaitForOutput("advise-stop Row\n"));

  hot.clear();
  unicode.reset();
  warm.reset();
  serve.CloseInput();
  EXPECT_EQ(serve.Finish(kEndMs), 0u);
  const std::string out = serve.Output();
  EXPECT_EQ(Occurrences(out, "connect T\n"), 6u) << out;
  EXPECT_EQ(Occurrences(out, "advise-start Row text\n"), 5u) << out;
  EXPECT_EQ(Occurrences(out, "poke Row poked\n"), 1u) << out;
  EXPECT_EQ(Occurrences(out, "disconnect\n"), 6u) << out;
}

TEST(Serve, SystemTopicWildcardsAndOtherTopics) {
  ServeProcess serve(L"ServeTest T X --exit-on-eof --format ServeTestRaw");
  auto system = Client("System");
  ASSERT_TRUE(system);
  EXPECT_EQ(system->Request("Topics"), "System\tT\0"s);
  EXPECT_EQ(system->Request("SysItems"), "Topics\tSysItems\tFormats\0"s);
  EXPECT_EQ(system->Request("Formats"), "TEXT\tUNICODETEXT\tServeTestRaw\0"s);
  EXPECT_EQ(system->Request("X"), std::nullopt);
  system.reset();

  DdeClient other;
  EXPECT_FALSE(other.Connect(kService, "Other"));
  DdeClient wildcard;
  EXPECT_TRUE(wildcard.Connect(kService, nullptr));
  wildcard.Disconnect();
  const DdecmdResult listed = RunDdecmd(L"services");
  EXPECT_EQ(listed.exitCode, 0u) << listed.err;
  EXPECT_NE(listed.out.find("ServeTest|T\n"), std::string::npos) << listed.out;

  serve.CloseInput();
  EXPECT_EQ(serve.Finish(kEndMs), 0u);
}

TEST(Serve, AnAlreadyServedPairIsRefusedUnlessForcedAndBadArgumentsSaySo) {
  ServeProcess first(L"ServeTest T X --exit-on-eof");
  ASSERT_TRUE(Client());
  const struct {
    std::wstring arguments;
    DWORD status;
    std::string error;
  } cases[] = {
      {L"serve ServeTest T", 6, "ddecmd: ServeTest|T is served already (--force serves it beside)\n"},
      {L"serve ServeTest T --force --exit-on-eof", 0, ""},
      {L"serve ServeTest", 64, "ddecmd: usage: ddecmd serve SERVICE TOPIC [ITEM[=VALUE]...]\n"},
      {L"serve ServeTest T X=@no-such-file", 64, ""},
  };
  for (const auto& c : cases) {
    const DdecmdResult result = RunDdecmd(c.arguments);
    EXPECT_EQ(result.exitCode, c.status) << result.err;
    if (!c.error.empty()) {
      EXPECT_EQ(result.err, c.error);
    }
    EXPECT_EQ(result.out, "");
  }
  first.CloseInput();
  EXPECT_EQ(first.Finish(kEndMs), 0u);
}

// Standard output a pipe nobody reads: every poke is still acknowledged at
// once (a blocking write would hold up the DDE thread and the client would
// time out), and the dropped lines are counted on standard error.
TEST(Serve, AScriptThatStopsReadingHoldsUpNoClient) {
  ServeProcess serve(L"ServeTest T Big --exit-on-eof", ServeProcess::OutputTo::kUnreadPipe);
  auto client = Client();
  ASSERT_TRUE(client);
  client->SetTimeout(5000);
  const std::string value(1 << 20, 'v');
  for (int i = 0; i < 48; ++i) ASSERT_TRUE(client->Poke("Big", value + '\0') & DDE_FACK) << i;
  EXPECT_TRUE(serve.WaitForErrors("ddecmd: standard output is not read: 1 event line dropped so far\n"));
  EXPECT_EQ(client->Request("Big"), value + '\0');
  client.reset();
  serve.CloseInput();
  EXPECT_EQ(serve.Finish(kEndMs), 0u);
  EXPECT_NE(serve.Errors().find("the last event lines were not written"), std::string::npos) << serve.Errors();
}

// 16 MB values from a file, a poke, a request and an input line (every byte
// escaped: a 64 MB line), and a line one byte over the limit refused whole.
TEST(Serve, SixteenMegabyteValuesBothWays) {
  constexpr std::size_t kSize = std::size_t{16} << 20;
  std::string first(kSize, '\0');
  std::string escapedEverywhere(kSize, '\0');
  for (std::size_t i = 0; i < kSize; ++i) {
    first[i] = static_cast<char>('a' + i % 26);
    escapedEverywhere[i] = static_cast<char>(0x80 + i % 128);
  }
  TemporaryFile file(first);
  ServeProcess serve(L"ServeTest T Big=@" + file.path() + L" --exit-on-eof");
  auto client = Client();
  auto watcher = Client();
  ASSERT_TRUE(client && watcher);
  client->SetTimeout(60000);
  watcher->SetTimeout(60000);
  EXPECT_EQ(client->Request("Big"), first + '\0');
  ASSERT_TRUE(watcher->StartAdvise("Big"));

  std::string poked = first;
  poked.back() = '!';
  EXPECT_TRUE(client->Poke("Big", poked + '\0') & DDE_FACK);
  EXPECT_EQ(client->Request("Big"), poked + '\0');
  ASSERT_TRUE(watcher->WaitForUpdates(1, 60000));
  EXPECT_TRUE(watcher->Updates()[0].bytes == poked + '\0');

  const std::string line = "Big " + core::EscapeBytes(escapedEverywhere);
  ASSERT_EQ(line.size(), 4 + 4 * kSize);
  // The limit takes any 16 MiB value so written after any name; this is over it.
  const std::string overLimit = line + std::string(2000, 'x');
  ASSERT_TRUE(serve.Write(line + "\n" + overLimit + "\nBig after\n"));
  ASSERT_TRUE(watcher->WaitForUpdates(3, 60000)) << watcher->Updates().size();
  EXPECT_TRUE(watcher->Updates()[1].bytes == escapedEverywhere + '\0');
  EXPECT_EQ(watcher->Updates()[2].bytes, "after\0"s);
  EXPECT_TRUE(serve.WaitForErrors("ddecmd: input line 2 ignored: longer than 67109885 bytes\n")) << serve.Errors();
  client.reset();
  watcher.reset();
  serve.CloseInput();
  EXPECT_EQ(serve.Finish(60000), 0u);
}

}  // namespace
}  // namespace e2e
