// Quorla's own cost per press of "Request": the press, sent to the real
// button, runs Quorla's whole path (boxes read and checked, string handles,
// connection check, transaction, reply shown); the bare client's button runs
// the same DDEML calls and nothing else.  Both ask the reference server.

#include <cstdio>
#include <vector>

#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "bench/press_pair.h"
#include "client/client_ids.h"
#include "tests/e2e/support/quorla_driver.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {
namespace {

constexpr const char* kReply = "reference data";

// Time of one synchronous press, in microseconds.
double Press(HWND button) {
  const double start = Seconds();
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 30000, &ignored);
  return (Seconds() - start) * 1e6;
}

// Untimed, the same after every press on both sides: the pressed program
// handles the acknowledgement that trails each request reply before the
// next press, as a person's pace always lets it.
void Settle() { Sleep(3); }

}  // namespace

void QuorlaPress(const Options& options, Report& report) {
  report.Section("2. Quorla per press of Request");
  PressPair pair;
  if (const std::string missing = StartPressPair(pair); !missing.empty()) {
    report.Note(missing);
    return;
  }
  e2e::QuorlaDriver& quorla = pair.quorla;
  const HWND(&buttons)[2] = pair.buttons;
  // The first press of each connects; that is measured in the start-up
  // section, not here.
  for (HWND button : buttons) {
    Press(button);
    Settle();
  }

  // Enough bursts that the median ratio is known within a few percent.
  const int perBurst = options.Scaled(100, 30);
  std::vector<double> pressUs[2];
  int quorlaFailures = 0;
  const Alternation alternation = Alternate(options.Scaled(40, 3), 1, [&](int side, int) {
    double total = 0;
    for (int i = 0; i < perBurst; ++i) {
      // Cleared, so a failed press shows; then settled, so Quorla has
      // repainted the box before the press is timed.
      if (side == 0) quorla.SetText(client::kText3Id, "");
      Settle();
      const double us = Press(buttons[side]);
      total += us;
      pressUs[side].push_back(us);
      Settle();
      if (side == 0 && quorla.Text(client::kText3Id) != kReply) ++quorlaFailures;
    }
    return std::vector<double>{total};
  });
  DWORD_PTR bareSucceeded = 0;
  SendMessageTimeoutA(pair.bareForm, kBareSucceeded, 0, 0, SMTO_NORMAL, 5000, &bareSucceeded);
  const int bareFailures = static_cast<int>(pressUs[1].size()) + 1 - static_cast<int>(bareSucceeded);
  char note[80];
  std::snprintf(note, sizeof(note), "failed: %d / %d", quorlaFailures, bareFailures);
  report.Add({"2", "Request press", "press latency", "us", "Quorla", Summarize(pressUs[0]), "bare client",
              Summarize(pressUs[1]), Summarize(alternation.ratios[0]), "<= 1.05", note});
  StopPressPair(pair);
}

}  // namespace bench
