// What ddecmd sends, writes and says: framing, escaping, the hex dump, and
// the mapping of DDEML answers to messages and exit statuses.

#include <gtest/gtest.h>

#include "core/byte_display.h"
#include "core/ddecmd_outcome.h"
#include "core/ddecmd_payload.h"

namespace core::ddecmd {
namespace {

using namespace std::string_literals;

TEST(DdecmdOutput, Escaping) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"", ""},
      {"abc\0\0\0"s, "abc\\0\\0\\0"},
      {"a\\b", "a\\\\b"},
      {"\r\n\t", "\\r\\n\\t"},
      {"\x01\x1a\x7f\x80\xff"s, "\\x01\\x1a\\x7f\\x80\\xff"},
      {"\0"
       "1"s,
       "\\01"},  // an escape has a fixed length: \0 then the digit
      {"a b~", "a b~"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeBytes(c.bytes), c.shown) << c.shown;
  EXPECT_EQ(NameField("My Item\n"), "My\\x20Item\\n");
  // A bar in a name cannot pose as the separator of its pair.
  EXPECT_EQ(ShowPair("A|B", "C\n|D"), "A\\x7cB|C\\n\\x7cD");
  EXPECT_EQ(ShowPair("My Server", "T"), "My Server|T");
}

TEST(DdecmdOutput, HexDump) {
  EXPECT_EQ(HexDump(""), "00000000\n");
  EXPECT_EQ(HexDump("abc\0"s),
            "00000000  61 62 63 00                                       |abc.|\n"
            "00000004\n");
  const std::string seventeen = "0123456789abcdef\xff";
  EXPECT_EQ(HexDump(seventeen),
            "00000000  30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  |0123456789abcdef|\n"
            "00000010  ff                                                |.|\n"
            "00000011\n");
}

TEST(DdecmdOutput, UpdateLines) {
  EXPECT_EQ(UpdateLine(1250, "MyAdvise", "abc\0\0\0"s, false), "1.250 MyAdvise 6 abc\\0\\0\\0\n");
  EXPECT_EQ(UpdateLine(7, "My Advise", "", false), "0.007 My\\x20Advise 0 \n");
  EXPECT_EQ(UpdateLine(61005, "A", "", true), "61.005 A warm\n");
}

TEST(DdecmdOutput, Framing) {
  EXPECT_EQ(PokeBytes(FormatKind::kText, "hi", false), "hi\0"s);
  EXPECT_EQ(PokeBytes(FormatKind::kText, "hi", true), "hi");
  EXPECT_EQ(PokeBytes(FormatKind::kUnicode, "h\0"s, false), "h\0\0\0"s);
  EXPECT_EQ(PokeBytes(FormatKind::kNumber, "\x01\x02"s, false), "\x01\x02"s);
  EXPECT_EQ(PokeBytes(FormatKind::kName, "", false), "");
  EXPECT_EQ(ExecuteBytes("MAX", false), "MAX\0"s);
  EXPECT_EQ(ExecuteBytes("MAX", true), "MAX");
  EXPECT_EQ(ExecuteBytes("", false), "\0"s);
  EXPECT_FALSE(ExecuteBytes("", true));

  EXPECT_EQ(StripTrailingZero(FormatKind::kText, "ab\0\0"s), "ab\0"s);  // one zero only
  EXPECT_EQ(StripTrailingZero(FormatKind::kText, "ab"), "ab");
  EXPECT_EQ(StripTrailingZero(FormatKind::kText, ""), "");
  EXPECT_EQ(StripTrailingZero(FormatKind::kUnicode, "a\0\0\0"s), "a\0"s);
  EXPECT_EQ(StripTrailingZero(FormatKind::kUnicode, "\0\0\0"s), "\0\0\0"s);  // odd: no whole character
  EXPECT_EQ(StripTrailingZero(FormatKind::kUnicode, "a\0"s), "a\0"s);        // 'a' is not zero

  EXPECT_EQ(ChoosePresentation(Output::kAuto, true), Presentation::kShow);
  EXPECT_EQ(ChoosePresentation(Output::kAuto, false), Presentation::kRaw);
  EXPECT_EQ(ChoosePresentation(Output::kRaw, true), Presentation::kRaw);
  EXPECT_EQ(ChoosePresentation(Output::kHex, false), Presentation::kHex);
  EXPECT_EQ(Render(Presentation::kRaw, "a\r\n\x1a"s), "a\r\n\x1a"s);
  EXPECT_EQ(Render(Presentation::kShow, "a\r\n"), "a\\r\\n\n");
}

TEST(DdecmdOutput, TransactionOutcomes) {
  struct Case {
    Transaction kind;
    bool returned;
    std::uint32_t lastError;
    std::uint32_t resultWord;
    ExitStatus status;
    std::string message;
  };
  const Case cases[] = {
      {Transaction::kRequest, true, 0, 0, ExitStatus::kDone, ""},
      {Transaction::kPoke, true, 0, kFlagAck, ExitStatus::kDone, ""},
      // Wine: success returned, the refusal only in the result word.
      {Transaction::kPoke, true, 0, 0, ExitStatus::kRefused, "MyServer refused the poke of MyPoke"},
      {Transaction::kExecute, true, 0, kFlagBusy, ExitStatus::kBusy,
       "MyServer is busy and did not take the execute (DDE_FBUSY)"},
      {Transaction::kPoke, false, kErrorNotProcessed, kFlagBusy, ExitStatus::kBusy,
       "MyServer is busy and did not take the poke of MyPoke (DDE_FBUSY)"},
      {Transaction::kRequest, false, kErrorNotProcessed, 0, ExitStatus::kRefused,
       "MyServer refused the request of MyPoke (DMLERR_NOTPROCESSED)"},
      {Transaction::kAdviseStart, false, kErrorNotProcessed, 0, ExitStatus::kRefused,
       "MyServer refused the advise loop on MyPoke (DMLERR_NOTPROCESSED)"},
      {Transaction::kExecute, false, kErrorBusy, 0, ExitStatus::kBusy,
       "MyServer is busy and did not take the execute (DMLERR_BUSY)"},
      {Transaction::kRequest, false, kErrorDataAckTimeout, 0, ExitStatus::kTimedOut,
       "no reply within 2000 ms to the request of MyPoke (DMLERR_DATAACKTIMEOUT)"},
      {Transaction::kPoke, false, kErrorPokeAckTimeout, 0, ExitStatus::kTimedOut,
       "no reply within 2000 ms to the poke of MyPoke (DMLERR_POKEACKTIMEOUT)"},
      {Transaction::kAdviseStart, false, kErrorFirst, 0, ExitStatus::kTimedOut,
       "no reply within 2000 ms to the advise loop on MyPoke (DMLERR_ADVACKTIMEOUT)"},
      {Transaction::kExecute, false, kErrorServerDied, 0, ExitStatus::kNoConversation,
       "MyServer went away before it answered the execute (DMLERR_SERVER_DIED)"},
      {Transaction::kRequest, false, 0x4006, 0, ExitStatus::kDdeError,
       "the request of MyPoke failed (DMLERR_INVALIDPARAMETER)"},
      {Transaction::kRequest, false, 0, 0, ExitStatus::kDdeError,
       "the request of MyPoke failed (no DDEML error given)"},
      {Transaction::kRequest, false, 0x5000, 0, ExitStatus::kDdeError, "the request of MyPoke failed (0x5000)"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = JudgeTransaction({c.kind, "MyServer", "MyPoke", c.returned, c.lastError, c.resultWord, 2000});
    EXPECT_EQ(outcome.status, c.status) << c.message;
    EXPECT_EQ(outcome.message, c.message);
  }
}

TEST(DdecmdOutput, ConnectionOutcomes) {
  Outcome none = JudgeConnect("MyServer", "Nope", kErrorNoConversation);
  EXPECT_EQ(none.status, ExitStatus::kNoConversation);
  EXPECT_EQ(none.message, "no server answers MyServer|Nope (DMLERR_NO_CONV_ESTABLISHED)");
  EXPECT_EQ(JudgeConnect("S", "T", 0).status, ExitStatus::kNoConversation);
  Outcome broken = JudgeConnect("S\x1b[2J", "T", 0x4003);
  EXPECT_EQ(broken.status, ExitStatus::kDdeError);
  EXPECT_EQ(broken.message, "could not connect to S\\x1b[2J|T (DMLERR_DLL_NOT_INITIALIZED)");  // no console escape gets out
  EXPECT_EQ(ServerWentAway("MyServer", "MyTopic").status, ExitStatus::kNoConversation);
  EXPECT_EQ(JudgeConnect("A|B", "T", 0).message, "no server answers A\\x7cB|T (DMLERR_NO_CONV_ESTABLISHED)");
  EXPECT_EQ(WaitingLine(ShowPair("S", "T"), 500), "no server answers S|T yet; waiting up to 500 ms");
  const Outcome interrupted = Interrupted("while waiting for S|T");
  EXPECT_EQ(static_cast<int>(interrupted.status), 130);  // as shells report an interrupt
  EXPECT_EQ(interrupted.message, "interrupted while waiting for S|T");
  EXPECT_EQ(ErrorLine("x"), "ddecmd: x\n");
  EXPECT_EQ(VerboseLine(Asked(Transaction::kRequest, "MyRequest"), FormatLabel(FormatKind::kText, "", 1), 25, 3),
            "the request of MyRequest in CF_TEXT (1): 25 bytes in 3 ms");
  EXPECT_EQ(FormatLabel(FormatKind::kNumber, "", 7), "format 7");
  EXPECT_EQ(LoopRunsLine("MyAdvise", "CF_TEXT (1)"), "the advise loop on MyAdvise in CF_TEXT (1) runs");
  EXPECT_EQ(FormatLabel(FormatKind::kName, "Rich Text Format", 49300), "Rich Text Format (49300)");
}

}  // namespace
}  // namespace core::ddecmd
