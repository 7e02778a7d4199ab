// Clients that die half way: killed while holding an advise loop, or in the
// middle of a large poke or request.  The server must go on answering
// everybody else, and the next client must connect as usual.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/reliability/load_text.h"
#include "tests/e2e/reliability/reliability_fixture.h"

namespace e2e {
namespace {

using namespace std::string_literals;

class ClientFaultTest : public ReliabilityTest {
 protected:
  // A client process in one of its victim modes, under way.
  Process StartVictim(const std::string& arguments) {
    NamedEvent ready(EventName("ready"));
    ResetEvent(ready.get());
    Process victim = StartClient(arguments + " " + Events());
    EXPECT_TRUE(victim);
    EXPECT_TRUE(WaitFor([&] { return ready.IsSet() || !victim.Running(); })) << arguments;
    EXPECT_TRUE(victim.Running()) << arguments << " ended by itself, code " << victim.ExitCode();
    return victim;
  }

  // Presses "Advice" and expects one more update, with this text, on every
  // loop, and nothing besides.
  void PressAndExpectOneUpdateEach(const std::vector<DdeClient*>& loops, const std::string& text) {
    std::vector<std::size_t> before;
    for (DdeClient* loop : loops) before.push_back(loop->Updates().size());
    ASSERT_TRUE(PressAndWait(server::kCommand1Id)) << "Advice not handled";
    for (std::size_t i = 0; i < loops.size(); ++i) {
      ASSERT_TRUE(loops[i]->WaitForUpdates(before[i] + 1, kPatienceMs)) << "loop " << i << " not fed";
    }
    Pump(200);
    for (std::size_t i = 0; i < loops.size(); ++i) {
      ASSERT_EQ(loops[i]->Updates().size(), before[i] + 1) << "loop " << i;
      EXPECT_EQ(loops[i]->Updates().back().bytes, text + "\0\0\0"s) << "loop " << i;
    }
  }

  // A client that was not there before connects and is served as usual.
  void ExpectANewClientServed(const std::string& text) {
    DdeClient next;
    ASSERT_TRUE(next.ConnectWithin(Service(), Topic(), kPatienceMs)) << "the next client cannot connect";
    ASSERT_EQ(next.Poke("MyPoke", text), static_cast<DWORD>(DDE_FACK));
    EXPECT_EQ(next.Request("MyRequest"), text);
    ASSERT_TRUE(next.StartAdvise("MyAdvise"));
    PressAndExpectOneUpdateEach({&next}, text);
  }
};

TEST_F(ClientFaultTest, ClientKilledWithAnAdviseLoopOpenLeavesTheOtherLoopsFed) {
  // Loops opened before and after the victim's, on the same item, so the
  // dead loop sits between living ones whatever order the library keeps.
  DdeClient before, after;
  ASSERT_TRUE(before.Connect(Service(), Topic()));
  ASSERT_TRUE(before.StartAdvise("MyAdvise"));
  Process victim = StartVictim("hold-loop");
  ASSERT_TRUE(after.Connect(Service(), Topic()));
  ASSERT_TRUE(after.StartAdvise("MyAdvise"));
  PressAndExpectOneUpdateEach({&before, &after}, core::kEmptyWindowReply.data());

  victim.Kill();
  Poke("after the kill");
  for (int press = 0; press < 3; ++press) PressAndExpectOneUpdateEach({&before, &after}, "after the kill");
  EXPECT_EQ(client_.Request("MyRequest"), "after the kill");
  ExpectANewClientServed("next client");
}

TEST_F(ClientFaultTest, ClientKilledInTheMiddleOfALargeTransactionLeavesAWholeText) {
  client_.SetTimeout(120000);
  DdeClient loop;
  ASSERT_TRUE(loop.Connect(Service(), Topic()));
  ASSERT_TRUE(loop.StartAdvise("MyAdvise"));
  constexpr std::size_t kBytes = 4u << 20;
  // Killed at several moments of its work, so some kills fall in the middle
  // of a transfer.
  struct Round {
    const char* mode;
    DWORD delayMs;
  };
  const Round rounds[] = {{"poke-loop", 0},      {"poke-loop", 40},     {"poke-loop", 150}, {"poke-loop", 400},
                          {"request-loop", 0}, {"request-loop", 40}, {"request-loop", 150}};
  int n = 0;
  for (const Round& round : rounds) {
    ++n;
    const std::string before = LoadText(80, n, kBytes);
    ASSERT_EQ(client_.Poke("MyPoke", before), static_cast<DWORD>(DDE_FACK));
    Process victim = StartVictim(std::string(round.mode) + (round.mode == "poke-loop"s ? " " + std::to_string(kBytes) : ""));
    Pump(round.delayMs);
    victim.Kill();

    // Whatever the victim was doing, the server answers with a whole text:
    // the one before, or one the victim poked.
    const auto reply = client_.Request("MyRequest");
    ASSERT_TRUE(reply.has_value()) << round.mode << " " << round.delayMs << " ms: no answer after the kill";
    const auto mark = ParseLoadText(*reply);
    ASSERT_TRUE(mark.has_value()) << round.mode << " " << round.delayMs << " ms: " << reply->size() << " bytes";
    EXPECT_TRUE(*reply == before || mark->writer == 90) << round.mode << " " << round.delayMs << " ms";
    PressAndExpectOneUpdateEach({&loop}, *reply);
  }
  ExpectANewClientServed("next client");
}

}  // namespace
}  // namespace e2e
