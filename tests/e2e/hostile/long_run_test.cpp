// Ten thousand transactions in a row from one Quorla session, pressed as a
// user presses them: every one is answered whole, and Quorla keeps no more
// of them than DDEML itself does, measured on a bare DDE client that runs
// the same transactions in the same test.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/hostile/transaction_mix.h"
#include "tests/e2e/support/process_memory.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

constexpr int kTransactions = 10000;
// Heaps and caches settle in the first few hundred; growth counts from there.
constexpr int kWarmUp = 300;
// What Quorla may keep beyond the bare client: well below one byte per
// transaction.  Window objects it may not keep at all.
constexpr std::ptrdiff_t kPrivateBytesMargin = 256 * 1024;
// Polled often: each wait is for one transaction, a millisecond or so.
constexpr DWORD kRecheckMs = 1;

void Print(const char* who, const ProcessMemory& growth, const ProcessMemory& total) {
  std::printf("%-12s grew by %7td bytes private (to %td), %ld USER and %ld GDI objects (to %ld and %ld)\n", who,
              growth.privateBytes, total.privateBytes, growth.userObjects, growth.gdiObjects, total.userObjects,
              total.gdiObjects);
}

class LongRunTest : public ZumbrelTest {
 protected:
  // Quorla has handled the press: its transaction has returned.
  bool QuorlaDone() { return quorla_.WaitIdle(kPatienceMs, kRecheckMs); }

  // Everything posted to Zumbrel before now has been handled, then
  // everything posted to Quorla: so the acknowledgement that follows a
  // request's data has reached Quorla before its next transaction starts.
  bool Settle() { return WaitForQueue(ServerControl(server::kText1Id), kPatienceMs, kRecheckMs) && QuorlaDone(); }

  bool QuorlaTransaction(int transaction) {
    const int round = RoundOf(transaction);
    const std::string text = MixText(round);
    switch (StepOf(transaction)) {
      case MixStep::Poke:
        return quorla_.SetText(kText3Id, text) && quorla_.Pick("MyPoke") && quorla_.Press(kCommand3Id) &&
               QuorlaDone() && ServerData() == text;
      case MixStep::Request:
        return quorla_.Pick("MyRequest") && quorla_.SetText(kText3Id, std::string()) &&
               quorla_.Press(kCommand4Id) && QuorlaDone() && quorla_.Text(kText3Id) == text && Settle();
      case MixStep::Execute:
        return quorla_.SetText(kText3Id, MixCommand(round)) && quorla_.Pick("<None>") &&
               quorla_.Press(kCommand2Id) && QuorlaDone() && (!MinimizesIn(round) || IsIconic(server_));
    }
    return false;
  }

  void RunInQuorla(int from, int to) {
    for (int t = from; t < to; ++t) {
      ASSERT_TRUE(QuorlaTransaction(t)) << "transaction " << t << ": server " << ServerData().substr(0, 40)
                                        << ", data box " << quorla_.Text(kText3Id).substr(0, 40);
    }
  }
};

TEST_F(LongRunTest, TenThousandTransactionsFromOneSessionKeepNothingBeyondTheLibrary) {
  InitializeWith("MyPoke");
  RunInQuorla(0, kWarmUp);
  const ProcessMemory quorlaStart = MemoryOf(quorla_.processId());
  const DWORD start = GetTickCount();
  RunInQuorla(kWarmUp, kTransactions);
  if (HasFatalFailure()) return;
  const DWORD quorlaMs = GetTickCount() - start;
  const ProcessMemory quorlaEnd = MemoryOf(quorla_.processId());
  std::printf("Quorla: %d transactions in %lu ms, %.2f ms each\n", kTransactions - kWarmUp, quorlaMs,
              static_cast<double>(quorlaMs) / (kTransactions - kWarmUp));

  // The bare client's run, against a Zumbrel of its own: one server process
  // serves only so many transactions under Wine.
  quorla_.Close();
  zumbrel_.Close(kPatienceMs);
  ASSERT_TRUE(StartZumbrel());
  Process bare = Process::Start(BesideTests("bare_dde_client.exe"));
  ASSERT_TRUE(bare);
  HWND window = WaitForTopWindow(bare.id(), kBareClientClass);
  ASSERT_TRUE(window != nullptr);
  auto runBare = [&](int count, int doneAfter) {
    const std::string done = "done=" + std::to_string(doneAfter) + " ";
    return PostMessageA(window, kRunTransactions, count, 0) &&
           WaitFor([&] { return TextOf(window).rfind(done, 0) == 0; }, 10 * 60 * 1000);
  };
  ASSERT_TRUE(runBare(kWarmUp, kWarmUp)) << TextOf(window);
  const ProcessMemory bareStart = MemoryOf(bare.id());
  const DWORD bareStartTick = GetTickCount();
  ASSERT_TRUE(runBare(kTransactions - kWarmUp, kTransactions)) << TextOf(window);
  const DWORD bareMs = GetTickCount() - bareStartTick;
  const ProcessMemory bareEnd = MemoryOf(bare.id());
  EXPECT_EQ(TextOf(window), "done=" + std::to_string(kTransactions) + " failed=0");
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(bare.WaitForExit(kPatienceMs));
  std::printf("bare client: %d transactions in %lu ms\n", kTransactions - kWarmUp, bareMs);

  const ProcessMemory quorlaGrowth = quorlaEnd - quorlaStart;
  const ProcessMemory bareGrowth = bareEnd - bareStart;
  Print("Quorla", quorlaGrowth, quorlaEnd);
  Print("bare client", bareGrowth, bareEnd);
  ASSERT_GT(quorlaEnd.privateBytes, 0) << "the memory of another process cannot be read here";
  EXPECT_LE(quorlaGrowth.privateBytes, bareGrowth.privateBytes + kPrivateBytesMargin);
  EXPECT_LE(quorlaGrowth.userObjects, bareGrowth.userObjects);
  EXPECT_LE(quorlaGrowth.gdiObjects, bareGrowth.gdiObjects);
}

}  // namespace
}  // namespace e2e
