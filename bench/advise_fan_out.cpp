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
  const char* target;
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
              Summarize(ms[1]), Summarize(alternation.ratios[0]), spread.target, note});
}

// Where the 64-loop row's time goes, in requests to the wineserver (each a
// system call, the cost of a DDE transaction here), counted on each server
// process with strace over 300 presses when the round last changed.
constexpr const char* kRequestBreakdown[] = {
    "wineserver requests a press at 64 loops: Zumbrel 206, reference 205 (3.22 and 3.20 an update)",
    "  both, each update: send_message (the post), add_atom (the item's atom, the library's reference",
    "    and one for each further receiver), get_window_info (the post finds the client's window)",
    "  both, each press: the posted click on Advice (set_window_info 4, set_capture_window 2,",
    "    get_message 2, send_hardware_message, get_thread_input, select)",
    "  Zumbrel only, each press: get_window_children 1-2, the list of the desktop's windows read",
    "    before the round to end the conversations of vanished clients (kept; asked window by",
    "    window before, it cost one get_window_info per conversation: 64 a press)",
};

}  // namespace

void AdviseFanOut(const Options& options, Report& report) {
  report.Section("4. advise fan-out (press of Advice to the last update delivered)");
  for (Spread spread : {Spread{1, 1, "<= 1.10"}, Spread{8, 4, "<= 1.10"}, Spread{64, 8, "<= 1.05"}}) {
    Server servers[2];
    e2e::DdeClient clients[2];
    if (!StartPair(servers, clients, report)) return;
    for (auto& client : clients) client.Poke(kPokeItem, "abc");
    // The sinks end before their servers.
    Measure(options, report, servers, spread);
    StopPair(servers, clients, report);
  }
  for (const char* line : kRequestBreakdown) report.Note(line);
}

}  // namespace bench
