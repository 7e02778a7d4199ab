// ddecmd monitor watching the real Zumbrel and a test client: every kind
// of message with its exact bytes, a 16 MB poke, two monitors with
// filters, threads that spoke DDE before the monitor began, and a monitor
// that ends or is killed leaving no hook behind; hooks that allocate
// nothing, and the Wine repairs of both sides while it watches.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/contract.h"
#include "dde/repair_counts.h"
#include "monitor/hook_exports.h"
#include "server/server_ids.h"
#include "tests/e2e/monitor/hook_import_counter.h"
#include "tests/e2e/monitor/monitor_run.h"
#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/large_text.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/repair_counts_file.h"

namespace e2e {
namespace {

constexpr const char* kThisProgram = "monitor_e2e.exe";
// Growth of a process's moveable handles that counts as none: the
// library's and the windows' caches.
constexpr long kFlatWithin = 100;

class MonitorTest : public ::testing::Test {
 protected:
  // The monitor first, so Zumbrel and the client are programs started
  // (or DDE windows made) after it.
  void StartAll(const std::wstring& arguments = L"") {
    monitor_ = std::make_unique<MonitorRun>(arguments);
    ASSERT_TRUE(monitor_->WaitUntilWatching()) << monitor_->run().ErrorSoFar();
    StartServerAndClient();
  }
  void StartServerAndClient() {
    ASSERT_NE(form_ = StartZumbrel(server_), nullptr);
    ASSERT_TRUE(client_.ConnectWithin(Service(), Topic(), kPatienceMs));
  }
  void TearDown() override {
    client_.Disconnect();
    server_.Close(kPatienceMs);
    if (monitor_) monitor_->run().Finish(0);
  }
  void PressAdvice() const { PostMessageA(GetDlgItem(form_, server::kCommand1Id), BM_CLICK, 0, 0); }

  // A posted message's line from `from` to `to` that ends with `tail`.
  std::optional<std::string> Posted(const char* kind, const std::string& from, const std::string& to,
                                    const std::string& tail) const {
    return monitor_->WaitForLine({" posted " + std::string(kind) + " " + from, " -> " + to, tail});
  }
  std::string LinesOf(const char* kind) const {
    std::string lines;
    for (const std::string& line : monitor_->Lines())
      if (line.find(" posted " + std::string(kind) + " ") != std::string::npos) lines += line.substr(0, 300) + "\n";
    return lines;
  }
  std::string Client() const { return PartyOf(kThisProgram, GetCurrentProcessId()); }
  std::string Server() const { return PartyOf("Zumbrel.exe", server_.id()); }

  std::unique_ptr<MonitorRun> monitor_;
  Process server_;
  HWND form_ = nullptr;
  DdeClient client_;
};

TEST_F(MonitorTest, EveryKindOfMessageWithItsBytes) {
  StartAll();
  const std::string hello("hello\0", 6);
  ASSERT_EQ(client_.Poke(core::kPokeItem.data(), hello), static_cast<DWORD>(DDE_FACK));
  ASSERT_EQ(client_.Request(core::kRequestItem.data()), "hello");
  ASSERT_EQ(client_.Execute(std::string("NORMAL\0", 7)), static_cast<DWORD>(DDE_FACK));
  EXPECT_NE(client_.Poke("NoSuchItem", std::string("x\0", 2)), static_cast<DWORD>(DDE_FACK));
  ASSERT_TRUE(client_.StartAdvise(core::kAdviseItem.data()));
  PressAdvice();
  ASSERT_TRUE(client_.WaitForUpdates(1, kPatienceMs));
  ASSERT_TRUE(client_.StopAdvise(core::kAdviseItem.data()));
  DWORD result = 0;
  ASSERT_NE(client_.Transact(XTYP_ADVSTART | XTYPF_NODATA, core::kAdviseItem.data(), CF_TEXT, {}, &result), nullptr);
  PressAdvice();
  ASSERT_TRUE(client_.WaitForUpdates(2, kPatienceMs));
  client_.Disconnect();

  const std::string c = Client(), s = Server();
  struct Expected {
    const char* kind;
    std::string from, to, tail;
  };
  const Expected expected[] = {
      {"POKE", c, s, " item=MyPoke format=CF_TEXT flags=fRelease" + DataFields(hello)},
      {"ACK", s, c, " item=MyPoke flags=fAck"},
      {"REQUEST", c, s, " item=MyRequest format=CF_TEXT"},
      {"DATA", s, c, " item=MyRequest format=CF_TEXT flags=fResponse" + DataFields("hello")},
      {"EXECUTE", c, s, DataFields(std::string("NORMAL\0", 7))},
      {"ACK", s, c, " flags=fAck"},
      {"POKE", c, s, " item=NoSuchItem format=CF_TEXT flags=fRelease" + DataFields(std::string("x\0", 2))},
      {"ACK", s, c, " item=NoSuchItem flags=-"},
      {"ADVISE", c, s, " item=MyAdvise format=CF_TEXT flags=-"},
      {"DATA", s, c, " item=MyAdvise format=CF_TEXT flags=-" + DataFields(std::string("hello\0\0\0", 8))},
      {"UNADVISE", c, s, " item=MyAdvise format=CF_TEXT"},
      {"ADVISE", c, s, " item=MyAdvise format=CF_TEXT flags=fDeferUpd"},
      {"DATA", s, c, " item=MyAdvise"},
      {"TERMINATE", c, s, ""},
      {"TERMINATE", s, c, ""},
  };
  for (const Expected& e : expected) {
    EXPECT_TRUE(Posted(e.kind, e.from, e.to, e.tail)) << e.kind << " from " << e.from << " with" << e.tail << "\n"
                                                      << LinesOf(e.kind);
  }
  // The connection: one line for its broadcast, and the server's answer.
  const auto initiate = monitor_->WaitForLine({" sent INITIATE " + c, " -> * app=MyServer topic=MyTopic reached="});
  ASSERT_TRUE(initiate);
  EXPECT_GE(std::stoi(initiate->substr(initiate->find("reached=") + 8)), 2) << *initiate;
  EXPECT_TRUE(monitor_->WaitForLine({" sent ACK " + s, " -> " + c, " app=MyServer topic=MyTopic"}));
  // Wine's late ACK after the reply names the item's atom, which the
  // client has deleted by then, or is deleting: its name or its number.
  bool lateAck = false;
  for (const std::string& line : monitor_->Lines()) {
    const bool fromServer = line.find(" posted ACK " + s) != std::string::npos && line.find(" -> " + c) != std::string::npos;
    const bool itsItem = line.find(" item=MyRequest flags=fAck") != std::string::npos ||
                         line.find(" item=deleted-atom:0x") != std::string::npos;
    lateAck = lateAck || (fromServer && itsItem);
  }
  EXPECT_TRUE(lateAck) << LinesOf("ACK");
}

TEST_F(MonitorTest, SixteenMegabytePokeHasItsSizeCrcAndFirstMegabyte) {
  StartAll(L"--data 1048576");
  const std::string text = LargeText(16u << 20, TextShape::Lines) + '\0';
  client_.SetTimeout(120000);
  ASSERT_EQ(client_.Poke(core::kPokeItem.data(), text), static_cast<DWORD>(DDE_FACK));
  const auto line = Posted("POKE", Client(), Server(), " item=MyPoke format=CF_TEXT flags=fRelease");
  ASSERT_TRUE(line);
  const std::string fields = DataFields(text, 1u << 20);
  EXPECT_TRUE(line->size() > fields.size() && line->compare(line->size() - fields.size(), fields.size(), fields) == 0)
      << line->substr(0, 300);
}

// A monitor knows a conversation's service and topic from its connection:
// the client here connects once all three watch.
TEST_F(MonitorTest, TwoMonitorsEachWithTheirFilters) {
  StartAll();
  MonitorRun filtered(L"--item MyPoke --service myserver --pid " + std::to_wstring(GetCurrentProcessId()));
  ASSERT_TRUE(filtered.WaitUntilWatching());
  MonitorRun otherService(L"--service Elsewhere");
  ASSERT_TRUE(otherService.WaitUntilWatching());
  DdeClient client;
  ASSERT_TRUE(client.ConnectWithin(Service(), Topic(), kPatienceMs));
  ASSERT_TRUE(client.Request(core::kRequestItem.data()).has_value());
  ASSERT_EQ(client.Poke(core::kPokeItem.data(), std::string("two\0", 4)), static_cast<DWORD>(DDE_FACK));
  const std::string tail = " item=MyPoke format=CF_TEXT flags=fRelease" + DataFields(std::string("two\0", 4));
  EXPECT_TRUE(Posted("POKE", Client(), Server(), tail));
  EXPECT_TRUE(Posted("REQUEST", Client(), Server(), " item=MyRequest format=CF_TEXT"));
  ASSERT_TRUE(filtered.WaitForLine({" posted POKE ", tail})) << filtered.run().OutputSoFar();
  ASSERT_TRUE(filtered.WaitForLine({" posted ACK ", " item=MyPoke flags=fAck"}));
  // The filtered monitor has nothing else, the one for another service nothing.
  const DdecmdResult only = filtered.run().Finish(0);
  for (const std::string& line : filtered.Lines()) EXPECT_NE(line.find(" item=MyPoke "), std::string::npos) << line;
  EXPECT_EQ(LineCount(only.out), 2u) << only.out;
  const DdecmdResult other = otherService.run().Finish(0);
  EXPECT_EQ(other.out, "");
}

// The server and the client made their DDE windows before the monitor
// began: it finds their threads at start.
TEST_F(MonitorTest, ThreadsAlreadyInDdeAreFoundAtStart) {
  StartServerAndClient();
  monitor_ = std::make_unique<MonitorRun>();
  ASSERT_TRUE(monitor_->WaitUntilWatching());
  EXPECT_NE(monitor_->run().ErrorSoFar().find(", targeted, "), std::string::npos);
  ASSERT_EQ(client_.Request(core::kRequestItem.data()).has_value(), true);
  EXPECT_TRUE(Posted("REQUEST", Client(), Server(), " item=MyRequest format=CF_TEXT"));
  EXPECT_TRUE(Posted("DATA", Server(), Client(), " item=MyRequest format=CF_TEXT flags=fResponse"));
}

// The hooks run inside every watched program's message retrieval: they
// lock and read the message's own blocks and allocate nothing, for a
// program may predict its moveable blocks, as Zumbrel's repair does (and
// a stranger's allocation and free between two of its own leave no trace
// that the program could see).  This process is watched too: the DLL's
// imports here count what it asks while DDE traffic passes, in both
// modes: the targeted hooks of the DDE threads and the global ones.
class HookImportsTest : public MonitorTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(HookImportsTest, HooksAllocateNothingAndUnlockWhatTheyLock) {
  StartAll(GetParam());
  ASSERT_TRUE(client_.StartAdvise(core::kAdviseItem.data()));
  ASSERT_TRUE(HookStatsHere().loaded);
  const HookImportCounter counter(GetModuleHandleA(monitor::kHookDllName));
  const std::vector<std::string>& counted = counter.counted();
  ASSERT_NE(std::find(counted.begin(), counted.end(), "GlobalLock"), counted.end());
  constexpr int kRounds = 20;
  for (int i = 0; i < kRounds; ++i) {
    const std::string text = "counted " + std::to_string(i);
    ASSERT_EQ(client_.Poke(core::kPokeItem.data(), text + '\0'), static_cast<DWORD>(DDE_FACK)) << i;
    ASSERT_EQ(client_.Request(core::kRequestItem.data()), text) << i;
    ASSERT_EQ(client_.Execute(std::string("NORMAL\0", 7)), static_cast<DWORD>(DDE_FACK)) << i;
    PressAdvice();
    ASSERT_TRUE(client_.WaitForUpdates(i + 1, kPatienceMs)) << i;
  }
  ASSERT_TRUE(client_.StopAdvise(core::kAdviseItem.data()));
  const HookImportCounts counts = counter.Counts();
  std::string names;
  for (const std::string& name : counted) names += " " + name;
  std::printf("counted in the hook DLL:%s; locks %ld, unlocks %ld, allocations %ld\n", names.c_str(), counts.locks,
              counts.unlocks, counts.allocations);
  EXPECT_GE(counts.locks, 2 * kRounds);  // each reply and update was read here
  EXPECT_EQ(counts.unlocks, counts.locks);
  EXPECT_EQ(counts.allocations, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, HookImportsTest, ::testing::Values(L"", L"--global"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                           return std::wstring(info.param).empty() ? "Targeted" : "Global";
                         });

std::string Describe(const HookStats& stats) {
  return "threads hooked " + std::to_string(stats.hookedThreads) + ", rings live " + std::to_string(stats.liveRings) +
         ", calls " + std::to_string(stats.calls);
}

// Whether the DLL's hooks still run in this process: some DDE traffic
// and a window made, and its count of calls looked at before and after.
bool HooksStillRun(DdeClient& client) {
  const unsigned long long before = HookStatsHere().calls;
  EXPECT_TRUE(client.Request(core::kRequestItem.data()).has_value());
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(window);
  return HookStatsHere().calls != before;
}

// Until the hooks are gone from this process (bounded), with DDE traffic
// meanwhile: they look at the rings when they run, at most twice a second.
bool HooksGoWithin(DdeClient& client, DWORD timeoutMs) {
  return WaitFor([&] {
    const bool stillRun = HooksStillRun(client);
    return !stillRun && HookStatsHere().hookedThreads == 0;
  }, timeoutMs, 200);
}

TEST_F(MonitorTest, AMonitorThatEndsTakesItsHooksAway) {
  StartAll(L"--duration 1500");
  ASSERT_TRUE(client_.Request(core::kRequestItem.data()).has_value());
  ASSERT_TRUE(HookStatsHere().loaded);
  EXPECT_GE(HookStatsHere().hookedThreads, 1u);
  const DdecmdResult result = monitor_->run().Finish(60000);
  EXPECT_EQ(result.exitCode, 0u) << result.err;
  EXPECT_NE(result.err.find("records lost 0"), std::string::npos) << result.err;
  EXPECT_TRUE(HooksGoWithin(client_, 10000)) << Describe(HookStatsHere());
}

// What a benchmark weighs recording against: the hooks run in the
// watched threads, and no line comes of it.
TEST_F(MonitorTest, RecordNothingRunsTheHooksAndWritesNoLine) {
  StartAll(L"--record-nothing --duration 3000");
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(client_.Request(core::kRequestItem.data()).has_value()) << i;
  EXPECT_GE(HookStatsHere().hookedThreads, 1u);
  EXPECT_GT(HookStatsHere().calls, 0u);
  const DdecmdResult result = monitor_->run().Finish(60000);
  EXPECT_EQ(result.exitCode, 0u) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("records lost 0"), std::string::npos) << result.err;
}

TEST_F(MonitorTest, AKilledMonitorLosesTheProgramsNothingAndItsHooksGo) {
  StartAll();
  for (int i = 0; i < 200; ++i) {
    const std::string text = "text " + std::to_string(i);
    ASSERT_EQ(client_.Poke(core::kPokeItem.data(), text + '\0'), static_cast<DWORD>(DDE_FACK)) << i;
    ASSERT_EQ(client_.Request(core::kRequestItem.data()), text) << i;
    if (i == 50) monitor_->run().Finish(0);  // killed mid-stream
  }
  // Wine leaves a killed process's global hooks in place: the DLL removes
  // them once the heartbeat has stopped (a few seconds).
  EXPECT_TRUE(HooksGoWithin(client_, 30000)) << Describe(HookStatsHere());
}

// Zumbrel's repair predicts which moveable block Wine's copy of each reply
// and update takes, and checks it; the client's repair frees each reply
// and update it received once it is still unlocked and as it came.  Both
// sit beside the hooks in the watched threads: a hook that left a received
// block locked, or allocated where a prediction is open, shows in their
// counts, and one that kept a moveable block per message in Zumbrel's
// count of them.  So every kind of message that carries a block, many
// times.
TEST_F(MonitorTest, RepairsOnBothSidesMissNothingWhileWatched) {
  RepairCountsFile serverCounts("zumbrel");
  {
    const auto named = serverCounts.NameForChildren();
    StartAll();
  }
  ASSERT_TRUE(client_.StartAdvise(core::kAdviseItem.data()));
  constexpr int kRounds = 200;
  // What this process's repair does over the rounds: every reply and
  // update freed, as it came.
  struct Growth {
    const char* count;
    std::uint64_t expected;
    std::uint64_t before;
  };
  Growth clientGrowth[] = {{"client.freed", 2u * kRounds, 0}, {"client.left_alone", 0, 0}, {"client.skipped", 0, 0}};
  for (Growth& growth : clientGrowth) growth.before = dde::RepairCount(growth.count);
  ProcessMeter meter(BesideTests("handle_probe.dll"));
  auto handles = [&] {
    Pump(200);  // the probe counts right only while the server is idle
    EXPECT_TRUE(meter.ProbeValid(server_.id()));
    return meter.Measure(server_.id()).moveableHandles;
  };
  const long handlesBefore = handles();
  std::string text;
  for (int i = 0; i < kRounds; ++i) {
    text = "round " + std::to_string(i);
    ASSERT_EQ(client_.Poke(core::kPokeItem.data(), text + '\0'), static_cast<DWORD>(DDE_FACK)) << i;
    ASSERT_EQ(client_.Request(core::kRequestItem.data()), text) << i;
    ASSERT_EQ(client_.Execute(std::string("NORMAL\0", 7)), static_cast<DWORD>(DDE_FACK)) << i;
    // The update before the next request, which it would end.
    PressAdvice();
    ASSERT_TRUE(client_.WaitForUpdates(i + 1, kPatienceMs)) << i;
    ASSERT_EQ(client_.Updates().back().bytes, text + std::string(3, '\0')) << i;
  }
  ASSERT_TRUE(client_.StopAdvise(core::kAdviseItem.data()));
  // Zumbrel received some 600 blocks: it holds no more handles than before.
  EXPECT_LE(handles() - handlesBefore, kFlatWithin);
  for (const Growth& growth : clientGrowth) {
    EXPECT_EQ(dde::RepairCount(growth.count) - growth.before, growth.expected) << growth.count;
  }
  // The monitor saw the last round whole.
  const std::string c = Client(), s = Server();
  EXPECT_TRUE(Posted("POKE", c, s, " item=MyPoke format=CF_TEXT flags=fRelease" + DataFields(text + '\0')));
  EXPECT_TRUE(Posted("DATA", s, c, " item=MyRequest format=CF_TEXT flags=fResponse" + DataFields(text)));
  EXPECT_TRUE(Posted("DATA", s, c, " item=MyAdvise format=CF_TEXT flags=-" + DataFields(text + std::string(3, '\0'))));

  client_.Disconnect();
  ASSERT_TRUE(server_.Close(kPatienceMs));
  serverCounts.Read();
  // One verified copy per reply and per update, every execute's handle freed.
  const std::pair<const char*, std::uint64_t> serverExpected[] = {
      {"server.verified", 2u * kRounds}, {"server.failed", 0},          {"server.abandoned", 0},
      {"server.execute_freed", kRounds}, {"server.execute_skipped", 0},
  };
  for (const auto& [count, expected] : serverExpected) {
    EXPECT_EQ(serverCounts.Count(count), expected) << count << " in\n" << serverCounts.text();
  }
}

}  // namespace
}  // namespace e2e
