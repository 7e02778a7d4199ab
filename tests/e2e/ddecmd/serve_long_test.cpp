// One serve process lives as long as Zumbrel: 100,000 requests and 20,000
// executes from several client processes, and 100,000 advise updates fed
// from its standard input to 8 loops on one item, with its moveable memory
// handles counted before and after (under Wine its library alone would
// leak two a request and one an execute or update, out of about 65,535).

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/repair_counts.h"
#include "dde/repair_counts.h"
#include "dde/wine.h"
#include "tests/e2e/ddecmd/serve_process.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/scoped_environment.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

constexpr const char* kText = "kept for the whole run";
constexpr int kLoops = 8;
constexpr long kFlatWithin = 100;
constexpr DWORD kRunMs = 10 * 60 * 1000;

class ServeLongRun : public ::testing::Test {
 protected:
  // serving_client processes at once, each REQUESTS requests of MyRequest
  // (which must answer kText exactly: serve runs with --no-terminator, as
// Zumbrel answers requests) and EXECUTES executes.
  void Serve(long requests, long executes, int clients) {
    std::vector<Process> running;
    for (int i = 0; i < clients; ++i) {
      running.push_back(Process::Start(BesideTests("serving_client.exe"), std::to_string(requests / clients) + " " +
                                                                             std::to_string(executes / clients) +
                                                                             " \"" + kText + "\""));
      ASSERT_TRUE(running.back()) << "client " << i;
    }
    for (Process& client : running) {
      ASSERT_TRUE(client.WaitForExit(kRunMs));
      EXPECT_EQ(client.ExitCode(), 0u) << "failed answers in a client";
    }
  }

  // Lines of standard input, a hundred at a time, each an update on every loop.
  void Feed(int lines) {
    for (int sent = 0; sent < lines;) {
      std::string batch;
      for (int i = 0; i < 100 && sent < lines; ++i, ++sent) batch += "MyAdvise v" + std::to_string(fed_ + sent) + "\n";
      ASSERT_TRUE(serve_->Write(batch));
      for (auto& loop : loops_) ASSERT_TRUE(loop->WaitForUpdates(fed_ + sent, kRunMs)) << loop->Updates().size();
    }
    fed_ += lines;
  }

  long MoveableHandles() {
    Sleep(200);  // the probe counts right only while the server is idle
    EXPECT_TRUE(meter_.ProbeValid(serve_->processId()));
    return meter_.Measure(serve_->processId()).moveableHandles;
  }

  ProcessMeter meter_{BesideTests("handle_probe.dll")};
  std::unique_ptr<ServeProcess> serve_;
  std::vector<std::unique_ptr<DdeClient>> loops_;
  std::size_t fed_ = 0;
};

TEST_F(ServeLongRun, HundredThousandRequestsAndUpdatesLeaveItsHandlesFlat) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the library leaks these blocks only under Wine";
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string countsPath = std::string(folder) + "serve-repair-counts-" + std::to_string(GetCurrentProcessId());
  DeleteFileA(countsPath.c_str());
  {
    ScopedEnvironment counts(dde::kRepairCountsVariable, countsPath);
    serve_ = std::make_unique<ServeProcess>(L"MyServer MyTopic \"MyRequest=" + std::wstring(kText, kText + strlen(kText)) +
                                            L"\" MyAdvise --exit-on-eof --no-terminator");
  }
  for (int i = 0; i < kLoops; ++i) {
    loops_.push_back(std::make_unique<DdeClient>());
    ASSERT_TRUE(loops_.back()->ConnectWithin("MyServer", "MyTopic", kPatienceMs));
    ASSERT_TRUE(loops_.back()->StartAdvise("MyAdvise"));
  }
  Serve(400, 100, 1);  // warm-up: first blocks of every kind
  Feed(100);
  const long before = MoveableHandles();
  ASSERT_GE(before, 0);
  const DWORD start = GetTickCount();
  Serve(100000, 20000, 4);
  Feed(100000 / kLoops);
  const long after = MoveableHandles();
  const DWORD tookMs = GetTickCount() - start;
  for (const auto& loop : loops_) {
    for (std::size_t i = 0; i < loop->Updates().size(); ++i) {
      ASSERT_EQ(loop->Updates()[i].bytes, "v" + std::to_string(i)) << i;
    }
  }
  loops_.clear();
  serve_->CloseInput();
  EXPECT_EQ(serve_->Finish(kRunMs), 0u) << serve_->Errors();
  std::ifstream file(countsPath, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const core::RepairCounts counts = core::ParseRepairCounts(text.str());
  std::printf("serve long run: %lu ms; moveable handles %ld -> %ld;", tookMs, before, after);
  for (const auto& [name, value] : counts) std::printf(" %s %llu", name.c_str(), static_cast<unsigned long long>(value));
  std::printf("\n");
  EXPECT_LE(after - before, kFlatWithin);
  EXPECT_GE(counts.at("server.verified"), 100000u + 100000u);
  EXPECT_EQ(counts.at("server.failed"), 0u);
}

}  // namespace
}  // namespace e2e
