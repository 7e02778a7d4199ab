#pragma once
// Advise loops held by sink processes (bench_advise_sink), spread over
// several of them, each writing its deliveries on a board the harness
// reads: for timing a post until every loop has its update.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {

// The sink processes of one server and the board they write on.
class Sinks {
 public:
  Sinks(const Server& server, int loops, int processes, const std::string& tag) : loops_(loops) {
    const std::string boardName = "BenchSinkBoard_" + tag, quitName = "BenchSinkQuit_" + tag;
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SinkBoard),
                                  boardName.c_str());
    quit_ = CreateEventA(nullptr, TRUE, FALSE, quitName.c_str());
    board_ = static_cast<SinkBoard*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ZeroMemory(const_cast<SinkBoard*>(board_), sizeof(SinkBoard));
    const int each = loops / processes;
    for (int p = 0; p < processes; ++p) {
      const std::string arguments = server.service + " " + std::to_string(each) + " " + boardName + " " +
                                    std::to_string(p * each) + " " + quitName;
      processes_.push_back(e2e::Process::Start(e2e::BesideTests("bench_advise_sink.exe"), arguments));
    }
  }
  ~Sinks() {
    SetEvent(quit_);
    for (auto& process : processes_) process.WaitForExit(e2e::kPatienceMs);
    UnmapViewOfFile(const_cast<SinkBoard*>(board_));
    CloseHandle(mapping_);
    CloseHandle(quit_);
  }
  Sinks(const Sinks&) = delete;
  Sinks& operator=(const Sinks&) = delete;

  bool WaitReady() {
    return e2e::WaitFor([&] { return board_->ready >= loops_; }, e2e::kPatienceMs);
  }
  // Seconds from `start` to the last of every loop's `press`-th update;
  // negative when they did not all come.
  double AwaitPress(int press, double start) {
    const double deadline = Seconds() + e2e::kPatienceMs / 1000.0;
    for (int slot = 0; slot < loops_; ++slot) {
      while (board_->slots[slot].updates < press) {
        if (Seconds() > deadline) return -1;
        Sleep(0);
      }
    }
    long long last = 0;
    for (int slot = 0; slot < loops_; ++slot) last = std::max<long long>(last, static_cast<long long>(board_->slots[slot].lastDeliveryTicks));
    return TicksToSeconds(last) - start;
  }

 private:
  int loops_;
  HANDLE mapping_ = nullptr;
  HANDLE quit_ = nullptr;
  volatile SinkBoard* board_ = nullptr;
  std::vector<e2e::Process> processes_;
};

}  // namespace bench
