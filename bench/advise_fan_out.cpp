// Advise fan-out: 1, 8 and 64 loops spread over several sink processes; the
// time from one press of "Advice" to the last XTYP_ADVDATA delivered.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {
namespace {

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

struct Spread {
  int loops, processes;
};

void Measure(const Options& options, Report& report, Server (&servers)[2], Spread spread) {
  const std::string tag = std::to_string(GetCurrentProcessId()) + "_" + std::to_string(spread.loops);
  Sinks zumbrelSinks(servers[0], spread.loops, spread.processes, tag + "_z");
  Sinks referenceSinks(servers[1], spread.loops, spread.processes, tag + "_r");
  Sinks* sinks[2] = {&zumbrelSinks, &referenceSinks};
  if (!zumbrelSinks.WaitReady() || !referenceSinks.WaitReady()) {
    report.Note("the advise loops did not all start");
    return;
  }
  const int perBurst = options.Scaled(10, 4);
  std::vector<double> ms[2];
  int presses[2] = {0, 0}, lost[2] = {0, 0};
  const Alternation alternation = Alternate(options.Scaled(12, 3), 1, [&](int side, int) {
    double total = 0;
    for (int i = 0; i < perBurst; ++i) {
      const double start = Seconds();
      PostMessageA(servers[side].advice, BM_CLICK, 0, 0);
      const double seconds = sinks[side]->AwaitPress(++presses[side], start);
      if (seconds < 0) {
        ++lost[side];
        continue;
      }
      ms[side].push_back(seconds * 1e3);
      total += seconds * 1e3;
      // Untimed: the server takes the loops' acknowledgements.
      Sleep(5);
    }
    return std::vector<double>{total};
  });
  char caseName[40], note[80];
  std::snprintf(caseName, sizeof(caseName), "%d loops / %d procs", spread.loops, spread.processes);
  std::snprintf(note, sizeof(note), "presses not fully delivered: %d / %d", lost[0], lost[1]);
  report.Add({"4", caseName, "press to last update", "ms", "Zumbrel", Summarize(ms[0]), "reference",
              Summarize(ms[1]), Summarize(alternation.ratios[0]), "<= 1.10", note});
}

}  // namespace

void AdviseFanOut(const Options& options, Report& report) {
  report.Section("4. advise fan-out (press of Advice to the last update delivered)");
  for (Spread spread : {Spread{1, 1}, Spread{8, 4}, Spread{64, 8}}) {
    Server servers[2];
    e2e::DdeClient clients[2];
    if (!StartPair(servers, clients, report)) return;
    for (auto& client : clients) client.Poke(kPokeItem, "abc");
    // The sinks end before their servers.
    Measure(options, report, servers, spread);
    StopPair(servers, clients, report);
  }
}

}  // namespace bench
