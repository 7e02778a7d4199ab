// One Zumbrel process under Wine keeps answering far beyond what Wine's DDE
// library alone lets a server answer (some 32,765 requests), and its moveable
// memory handles stay flat; with Wine hidden from it, the program leaves
// those blocks alone, so the count grows as the library leaks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/repair_counts.h"
#include "dde/repair_counts.h"
#include "dde/wine.h"
#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/scoped_environment.h"

namespace e2e {
namespace {

constexpr const char* kText = "kept for the whole run";
constexpr DWORD kRunMs = 10 * 60 * 1000;
// Room for the probe's own allocations and the library's transient blocks.
constexpr long kFlatWithin = 100;

std::string TempFile(const char* name) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name + "-" + std::to_string(GetCurrentProcessId()) + ".txt";
}

core::RepairCounts ReadCounts(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return core::ParseRepairCounts(text.str());
}

struct Workload {
  long requests;   // spread over `clients` processes
  long executes;
  int clients;
  int presses;     // of "Advice", each feeding every loop once
  int loops;
};

class LifetimeTest : public ServerTest {
 protected:
  // Starts the server with the repair's counts written to a file, Wine
  // hidden from it or not.
  void StartWith(bool hideWine) {
    DeleteFileA(countsPath_.c_str());
    ScopedEnvironment counts(dde::kRepairCountsVariable, countsPath_);
    ScopedEnvironment hide(dde::kHideWineVariable, hideWine ? "1" : "");
    ASSERT_TRUE(StartServer());
    ASSERT_TRUE(client_.ConnectWithin(Service(), Topic(), kPatienceMs));
    Poke(kText);
  }

  void SetUp() override {}  // each test starts its server itself

  void OpenLoops(int count) {
    for (int i = 0; i < count; ++i) {
      loops_.push_back(std::make_unique<DdeClient>());
      ASSERT_TRUE(loops_.back()->Connect(Service(), Topic()));
      ASSERT_TRUE(loops_.back()->StartAdvise("MyAdvise"));
    }
  }

  // Requests and executes from client processes at once, then the presses.
  void Serve(const Workload& run) {
    std::vector<Process> clients;
    for (int i = 0; i < run.clients; ++i) {
      const std::string arguments = std::to_string(run.requests / run.clients) + " " +
                                    std::to_string(run.executes / run.clients) + " \"" + kText + "\"";
      clients.push_back(Process::Start(BesideTests("serving_client.exe"), arguments));
      ASSERT_TRUE(clients.back()) << "client " << i;
    }
    for (Process& client : clients) {
      ASSERT_TRUE(client.WaitForExit(kRunMs));
      EXPECT_EQ(client.ExitCode(), 0u) << "failed answers in a client";
    }
    for (int press = 0; press < run.presses; ++press) {
      Press(server::kCommand1Id);
      ASSERT_TRUE(WaitFor(
          [&] {
            for (const auto& loop : loops_) {
              if (loop->Updates().size() < updates_ + 1) return false;
            }
            return true;
          },
          kPatienceMs, 1))
          << "press " << press;
      ++updates_;
    }
    for (const auto& loop : loops_) {
      for (const AdviseUpdate& update : loop->Updates()) ASSERT_EQ(update.bytes, std::string(kText) + std::string(3, '\0'));
    }
  }

  long MoveableHandles() {
    Pump(200);  // the probe counts right only while the server is idle
    EXPECT_TRUE(meter_.ProbeValid(server_.id()));
    return meter_.Measure(server_.id()).moveableHandles;
  }

  core::RepairCounts CloseAndReadCounts() {
    client_.Disconnect();
    loops_.clear();
    EXPECT_TRUE(server_.Close(kPatienceMs));
    return ReadCounts(countsPath_);
  }

  std::string countsPath_ = TempFile("zumbrel-repair-counts");
  ProcessMeter meter_{BesideTests("handle_probe.dll")};
  std::vector<std::unique_ptr<DdeClient>> loops_;
  std::size_t updates_ = 0;
};

void Print(const char* what, long before, long after, const core::RepairCounts& counts) {
  std::printf("%s: moveable handles %ld -> %ld;", what, before, after);
  for (const auto& [name, value] : counts) std::printf(" %s %llu", name.c_str(), static_cast<unsigned long long>(value));
  std::printf("\n");
}

TEST_F(LifetimeTest, HundredThousandRequestsFortyThousandExecutesAndFortyThousandUpdatesLeaveTheHandlesFlat) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the library leaks these blocks only under Wine";
  StartWith(false);
  OpenLoops(8);
  Serve({400, 160, 1, 20, 8});  // warm-up: first blocks of every kind
  const long before = MoveableHandles();
  ASSERT_GE(before, 0);
  Serve({100000, 40000, 4, 5000, 8});
  const long after = MoveableHandles();
  const auto counts = CloseAndReadCounts();
  Print("long run", before, after, counts);
  EXPECT_LE(after - before, kFlatWithin);
  // Every reply's copy was predicted and freed, beside the warm-up's.
  EXPECT_GE(counts.at("server.verified"), 100000u + 40000u);
  EXPECT_EQ(counts.at("server.execute_freed"), 40000u + 160u);
}

// The repair is gated on Wine's detection: hidden, the server frees nothing
// of the library's and the count grows by one a request, execute and update,
// while every answer stays the same.
TEST_F(LifetimeTest, WithWineHiddenTheBlocksAreLeftAloneAndEveryAnswerIsTheSame) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the library leaks these blocks only under Wine";
  const Workload run{1000, 300, 1, 300, 1};
  const long leaked = run.requests + run.executes + run.presses * run.loops;
  for (const bool hidden : {true, false}) {
    updates_ = 0;
    StartWith(hidden);
    OpenLoops(run.loops);
    Serve({20, 5, 1, 5, run.loops});
    const long before = MoveableHandles();
    Serve(run);
    const long after = MoveableHandles();
    const auto counts = CloseAndReadCounts();
    Print(hidden ? "Wine hidden" : "Wine detected", before, after, counts);
    if (hidden) {
      EXPECT_GE(after - before, leaked - kFlatWithin);
      EXPECT_EQ(counts.at("server.verified"), 0u);
      EXPECT_EQ(counts.at("server.execute_freed"), 0u);
    } else {
      EXPECT_LE(after - before, kFlatWithin);
      EXPECT_GE(counts.at("server.verified"), static_cast<std::uint64_t>(run.requests + run.presses));
    }
  }
}

// A loop started without data (a warm link) gets no copy from the library:
// its predictions are counted apart, and nothing of it is freed.
TEST_F(LifetimeTest, WarmLoopsBesideHotOnesAreCountedApartAndLeaveTheHandlesFlat) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the library leaks these blocks only under Wine";
  constexpr int kPresses = 300;
  StartWith(false);
  DdeClient warm;
  ASSERT_TRUE(warm.Connect(Service(), Topic()));
  ASSERT_NE(warm.Transact(XTYP_ADVSTART | XTYPF_NODATA, "MyAdvise", CF_TEXT, {}, nullptr), nullptr);
  OpenLoops(2);
  Serve({20, 5, 1, 5, 2});
  const long before = MoveableHandles();
  Serve({0, 0, 0, kPresses, 2});
  const long after = MoveableHandles();
  ASSERT_TRUE(warm.WaitForUpdates(kPresses + 5, kPatienceMs));
  warm.Disconnect();
  const auto counts = CloseAndReadCounts();
  Print("warm and hot loops", before, after, counts);
  EXPECT_LE(after - before, kFlatWithin);
  EXPECT_EQ(counts.at("server.warm_link"), static_cast<std::uint64_t>(kPresses + 5));
  EXPECT_EQ(counts.at("server.failed"), 0u);
}

// Zumbrel's start-up probe connects to its own service, and when no other
// copy serves, nobody answers: Wine's DdeConnect then leaves a hidden client
// window behind, to which every later WM_DDE_INITIATE broadcast on the
// desktop is sent.  Under Wine Zumbrel destroys it; with Wine hidden it stays.
TEST_F(LifetimeTest, StartUpProbeLeavesNoClientWindowBehind) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the library leaves these windows only under Wine";
  for (const bool hidden : {true, false}) {
    StartWith(hidden);
    const std::vector<HWND> windows = TopWindows(server_.id());
    const auto left = std::count_if(windows.begin(), windows.end(),
                                    [](HWND window) { return ClassOf(window) == "WineDdeClientA"; });
    EXPECT_EQ(left, hidden ? 1 : 0) << (hidden ? "Wine hidden" : "Wine detected");
    CloseAndReadCounts();
  }
}

}  // namespace
}  // namespace e2e
