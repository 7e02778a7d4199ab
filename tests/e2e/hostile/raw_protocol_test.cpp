// Zumbrel against a client that speaks the DDE messages itself and breaks
// the protocol: no data, handles that are not handles, items that are not
// atoms, messages out of order, a conversation ended in mid-transaction.
// Whatever arrives, the server lives, keeps answering, and its data window
// changes only through a valid poke.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/hostile/raw_dde_client.h"
#include "tests/e2e/server/server_fixture.h"

namespace e2e {
namespace {

ATOM Atom(const char* name) { return GlobalAddAtomA(name); }

// A value that is no global atom anybody made (string atoms start at 0xC000).
constexpr ATOM kNoAtom = 0xFEDC;
const UINT_PTR kGarbageHandle = 0x12345678;

UINT_PTR Handle(HGLOBAL block) { return reinterpret_cast<UINT_PTR>(block); }

struct Target {
  DWORD process;
  HWND advice;  // the server's "Advice" button
  void PressAdvice() const { PostMessageA(advice, BM_CLICK, 0, 0); }
};

enum class Answer { NotPositive, Any };

struct HostileCase {
  const char* name;
  bool initiates;  // opens a conversation before sending
  Answer answer;   // advise loops are taken on any item, so may be acknowledged
  void (*send)(RawDdeClient& raw, const Target& server);
};

void PostToEveryWindow(RawDdeClient& raw, DWORD serverProcess, UINT message, UINT_PTR low, UINT_PTR high) {
  for (HWND window : TopWindows(serverProcess)) raw.Post(window, message, PackDDElParam(message, low, high));
}

constexpr Answer kRefused = Answer::NotPositive;
constexpr Answer kAny = Answer::Any;

const HostileCase kCases[] = {
    // Pokes to "MyPoke" whose data is not a poke.
    {"poke without data", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_POKE, 0, Atom("MyPoke")); }},
    {"poke of a made-up handle", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_POKE, kGarbageHandle, Atom("MyPoke")); }},
    {"poke of a freed handle", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_POKE, Handle(FreedBlock()), Atom("MyPoke")); }},
    {"poke of a block too small for its header", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_POKE, Handle(BlockOfSize(2)), Atom("MyPoke")); }},
    {"poke of a one-byte block", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_POKE, Handle(BlockOfSize(1)), Atom("MyPoke")); }},
    {"poke whose lParam is no packed pair", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.Post(WM_DDE_POKE, static_cast<LPARAM>(0x0BADF00D)); }},
    // Pokes of good data to items that are not "MyPoke".
    {"poke to an item that is no atom", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_POKE, Handle(PokeBlock("no atom")), kNoAtom); }},
    {"poke to item 0", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_POKE, Handle(PokeBlock("item 0")), 0); }},
    {"poke to the request item", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_POKE, Handle(PokeBlock("wrong item")), Atom("MyRequest")); }},
    // Requests and advise loops that name nothing real.
    {"request for an item that is no atom", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_REQUEST, CF_TEXT, kNoAtom); }},
    {"request in format 0 for item 0", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.Post(WM_DDE_REQUEST, MAKELPARAM(0, 0)); }},
    {"advise without options", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_ADVISE, 0, Atom("MyAdvise")); }},
    {"advise with made-up options", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_ADVISE, kGarbageHandle, Atom("MyAdvise")); }},
    {"advise on an item that is no atom", true, kAny,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_ADVISE, Handle(AdviseOptions(CF_TEXT, true, false)), kNoAtom); }},
    {"unadvise of a loop never started", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_UNADVISE, CF_TEXT, Atom("MyAdvise")); }},
    // Executes without a command.
    {"execute without data", true, kRefused, [](RawDdeClient& raw, const Target&) { raw.Post(WM_DDE_EXECUTE, 0); }},
    {"execute of a made-up handle", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.Post(WM_DDE_EXECUTE, static_cast<LPARAM>(kGarbageHandle)); }},
    {"execute of a freed handle", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.Post(WM_DDE_EXECUTE, static_cast<LPARAM>(Handle(FreedBlock()))); }},
    {"execute of an empty block", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.Post(WM_DDE_EXECUTE, static_cast<LPARAM>(Handle(BlockOfSize(1)))); }},
    // Messages out of order.
    {"data before any initiate", false, kRefused,
     [](RawDdeClient& raw, const Target& server) {
       PostToEveryWindow(raw, server.process, WM_DDE_DATA, Handle(PokeBlock("unasked data")), Atom("MyPoke"));
     }},
    {"poke before any initiate", false, kRefused,
     [](RawDdeClient& raw, const Target& server) {
       PostToEveryWindow(raw, server.process, WM_DDE_POKE, Handle(PokeBlock("unasked poke")), Atom("MyPoke"));
     }},
    {"ack before any initiate", false, kRefused,
     [](RawDdeClient& raw, const Target& server) { PostToEveryWindow(raw, server.process, WM_DDE_ACK, 0x8000, Atom("MyPoke")); }},
    {"terminate before any initiate", false, kRefused,
     [](RawDdeClient& raw, const Target& server) {
       for (HWND window : TopWindows(server.process)) raw.Post(window, WM_DDE_TERMINATE, 0);
     }},
    {"ack with nothing pending", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_ACK, 0x8000, Atom("MyPoke")); }},
    {"data sent to the server", true, kRefused,
     [](RawDdeClient& raw, const Target&) { raw.PostPacked(WM_DDE_DATA, Handle(PokeBlock("data to a server")), Atom("MyPoke")); }},
    {"second initiate on the same window", true, kRefused,
     [](RawDdeClient& raw, const Target& server) { raw.Initiate(server.process, "MyServer", "MyTopic"); }},
    {"initiate for every topic", false, kRefused,
     [](RawDdeClient& raw, const Target& server) { raw.Initiate(server.process, Atom("MyServer"), 0); }},
    {"initiate with names that are no atoms", false, kRefused,
     [](RawDdeClient& raw, const Target& server) { raw.Initiate(server.process, kNoAtom, kNoAtom); }},
    {"request after terminate", true, kRefused,
     [](RawDdeClient& raw, const Target&) {
       raw.Post(WM_DDE_TERMINATE, 0);
       raw.PostPacked(WM_DDE_REQUEST, CF_TEXT, Atom("MyRequest"));
     }},
    {"poke after terminate", true, kRefused,
     [](RawDdeClient& raw, const Target&) {
       raw.Post(WM_DDE_TERMINATE, 0);
       raw.PostPacked(WM_DDE_POKE, Handle(PokeBlock("after terminate")), Atom("MyPoke"));
     }},
    // A conversation ended in the middle of a transaction.
    {"terminate right after a request", true, kAny,
     [](RawDdeClient& raw, const Target&) {
       raw.PostPacked(WM_DDE_REQUEST, CF_TEXT, Atom("MyRequest"));
       raw.Post(WM_DDE_TERMINATE, 0);
     }},
    {"terminate right after an execute", true, kRefused,
     [](RawDdeClient& raw, const Target&) {
       raw.Post(WM_DDE_EXECUTE, static_cast<LPARAM>(Handle(CommandBlock("NOT A COMMAND"))));
       raw.Post(WM_DDE_TERMINATE, 0);
     }},
    {"terminate right after an advise start", true, kAny,
     [](RawDdeClient& raw, const Target&) {
       raw.PostPacked(WM_DDE_ADVISE, Handle(AdviseOptions(CF_TEXT, true, false)), Atom("MyAdvise"));
       raw.Post(WM_DDE_TERMINATE, 0);
     }},
    // Advise loops whose client does not play its part.
    {"advise loop whose updates go unacknowledged", true, kAny,
     [](RawDdeClient& raw, const Target& server) {
       raw.AcknowledgeData(false);
       raw.PostPacked(WM_DDE_ADVISE, Handle(AdviseOptions(CF_TEXT, true, false)), Atom("MyAdvise"));
       raw.WaitForReply(WM_DDE_ACK, kPatienceMs);
       for (int press = 0; press < 3; ++press) server.PressAdvice();
     }},
    {"advise loop of a client that vanished", true, kAny,
     [](RawDdeClient& raw, const Target& server) {
       raw.PostPacked(WM_DDE_ADVISE, Handle(AdviseOptions(CF_TEXT, true, false)), Atom("MyAdvise"));
       raw.WaitForReply(WM_DDE_ACK, kPatienceMs);
       raw.Vanish();
       server.PressAdvice();
     }},
};

class RawProtocolTest : public ServerTest {
 protected:
  // The window answers at all: a hung server would not.
  bool Responsive() const {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored) != 0;
  }
};

TEST_F(RawProtocolTest, BrokenMessagesChangeNothingAndTheServiceGoesOn) {
  int round = 0;
  for (const HostileCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string sentinel = "sentinel " + std::to_string(++round);
    Poke(sentinel);
    {
      RawDdeClient raw;
      if (c.initiates) {
        ASSERT_TRUE(raw.Initiate(server_.id(), Service(), Topic()));
      }
      c.send(raw, Target{server_.id(), Control(server::kCommand1Id)});
      // Posted after the case's messages, so handled after them: a crash in
      // a callback would be swallowed and show only as a missing answer.
      // The server's answers to the raw client were posted before this one's,
      // so they wait in the queue now.
      EXPECT_EQ(client_.Request("MyRequest"), sentinel);
      Pump(0);
      if (c.answer == kRefused) {
        EXPECT_FALSE(raw.GotPositiveAck());
      }
    }
    ASSERT_TRUE(server_.Running());
    ASSERT_TRUE(Responsive());
    EXPECT_EQ(DataWindow(), sentinel);
    // The advice button feeds whatever loops a case left behind.
    Press(server::kCommand1Id);
    EXPECT_EQ(client_.Request("MyRequest"), sentinel);
  }
}

// The raw client itself speaks the protocol right: a well-formed poke and
// request through it do what the library's do.
TEST_F(RawProtocolTest, WellFormedRawPokeAndRequestWork) {
  RawDdeClient raw;
  ASSERT_TRUE(raw.Initiate(server_.id(), Service(), Topic()));
  ASSERT_TRUE(raw.PostPacked(WM_DDE_POKE, Handle(PokeBlock("raw poke")), Atom("MyPoke")));
  ASSERT_TRUE(raw.WaitForReply(WM_DDE_ACK, kPatienceMs));
  EXPECT_TRUE(raw.GotPositiveAck());
  EXPECT_EQ(DataWindow(), "raw poke");

  ASSERT_TRUE(raw.PostPacked(WM_DDE_REQUEST, CF_TEXT, Atom("MyRequest")));
  ASSERT_TRUE(raw.WaitForReply(WM_DDE_DATA, kPatienceMs));
  for (const RawReply& r : raw.Replies()) {
    if (r.message == WM_DDE_DATA) {
      EXPECT_EQ(r.data.substr(0, 8), "raw poke");
    }
  }
  EXPECT_TRUE(raw.Terminate());
}

}  // namespace
}  // namespace e2e
