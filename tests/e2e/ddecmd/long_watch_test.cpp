// A watch can run for days: one ddecmd process receives 100,000 advise
// updates from one Zumbrel, and its moveable memory handles stay flat
// (under Wine its client library would keep one per update, out of about
// 65,535).  Figures go to the test's output.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/repair_counts.h"
#include "dde/repair_counts.h"
#include "dde/wine.h"
#include "tests/e2e/ddecmd/ddecmd_runner.h"
#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/scoped_environment.h"

namespace e2e {
namespace {

constexpr const char* kText = "kept for the whole watch";
constexpr int kLoops = 10;  // each press is an update on every loop
constexpr int kWarmUpPresses = 20;
constexpr int kPresses = 10000;
constexpr int kUpdates = kLoops * (kWarmUpPresses + kPresses);
// Room for the probe's own allocations and the library's transient blocks.
constexpr long kFlatWithin = 100;

class DdecmdLongWatch : public ServerTest {
 protected:
  // Presses "Advice" as a user would, each press handled before the next;
  // now and then, until the watch has caught up, so its queue never fills.
  void PressAdvice(int presses) {
    HWND data = Control(server::kText1Id);
    for (int i = 1; i <= presses; ++i) {
      Press(server::kCommand1Id);
      ASSERT_TRUE(WaitForQueue(data, kPatienceMs, 1)) << "press " << i;
      ++pressed_;
      if (i % 200 == 0 || i == presses) {
        ASSERT_TRUE(WaitFor([&] { return LineCount(watch_->OutputSoFar()) == std::size_t{kLoops} * pressed_; }))
            << "after " << pressed_ << " presses";
      }
    }
  }

  long MoveableHandles() {
    Pump(200);  // the probe counts right only while the process is idle
    EXPECT_TRUE(meter_.ProbeValid(watch_->processId()));
    return meter_.Measure(watch_->processId()).moveableHandles;
  }

  ProcessMeter meter_{BesideTests("handle_probe.dll")};
  std::unique_ptr<DdecmdRun> watch_;
  std::size_t pressed_ = 0;
};

TEST_F(DdecmdLongWatch, HundredThousandUpdatesLeaveItsHandlesFlat) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the client library keeps these blocks only under Wine";
  Poke(kText);
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string countsPath = std::string(folder) + "ddecmd-repair-counts-" + std::to_string(GetCurrentProcessId());
  DeleteFileA(countsPath.c_str());
  std::wstring arguments = L"MyServer MyTopic --verbose --count " + std::to_wstring(kUpdates) + L" advise";
  for (int i = 0; i < kLoops; ++i) arguments += L" MyAdvise";
  {
    ScopedEnvironment counts(dde::kRepairCountsVariable, countsPath);
    watch_ = std::make_unique<DdecmdRun>(arguments);
  }
  ASSERT_TRUE(WaitFor([&] { return LineCount(watch_->ErrorSoFar()) == kLoops; })) << watch_->ErrorSoFar();

  PressAdvice(kWarmUpPresses);
  const long before = MoveableHandles();
  ASSERT_GE(before, 0);
  const DWORD start = GetTickCount();
  PressAdvice(kPresses - 1);
  const long after = MoveableHandles();
  PressAdvice(1);  // the last updates: the count is reached
  const DWORD elapsed = GetTickCount() - start;
  const DdecmdResult result = watch_->Finish(kPatienceMs);

  std::ifstream file(countsPath, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const core::RepairCounts counts = core::ParseRepairCounts(text.str());
  DeleteFileA(countsPath.c_str());
  std::printf("ddecmd received %d updates on %d loops in %lu ms; moveable handles %ld -> %ld; client.freed %llu\n",
              kUpdates, kLoops, elapsed, before, after,
              static_cast<unsigned long long>(counts.count("client.freed") ? counts.at("client.freed") : 0));

  EXPECT_EQ(result.exitCode, 0u) << result.err;
  EXPECT_LE(after - before, kFlatWithin);
  EXPECT_GE(counts.count("client.freed") ? counts.at("client.freed") : 0, static_cast<std::uint64_t>(kUpdates));
  ASSERT_EQ(LineCount(result.out), static_cast<std::size_t>(kUpdates));
  const std::string ending = " MyAdvise 27 kept for the whole watch\\0\\0\\0\n";
  std::size_t start_of_line = 0;
  std::size_t wrong = 0;
  for (std::size_t end; (end = result.out.find('\n', start_of_line)) != std::string::npos; start_of_line = end + 1) {
    const std::size_t length = end + 1 - start_of_line;
    if (length < ending.size() || result.out.compare(end + 1 - ending.size(), ending.size(), ending) != 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0u) << "lines not as expected";
}

}  // namespace
}  // namespace e2e
