// Advise fan-out: 1, 8 and 64 loops spread over several sink processes; the
// time from one press of "Advice" to the last XTYP_ADVDATA delivered.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/advise_sinks.h"
#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {
namespace {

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
