// The long life, run only on request: a million requests (--requests N) to
// one Zumbrel process, spread over client processes that run four at a
// time, its moveable memory handles counted at idle between rounds, and
// whether it still answers at the end.  The reference server stops for
// good at 32,768 requests under Wine, so this one stands alone.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/harness.h"
#include "tests/e2e/support/process_meter.h"

namespace bench {
namespace {

constexpr int kClientsAtOnce = 4;
constexpr long kPerClient = 25000;
constexpr DWORD kRoundPatienceMs = 30 * 60 * 1000;
// What Zumbrel holds for the whole run: one word, as the command line
// hands it to the clients.
constexpr const char* kServed = "long-life";

Summary One(double value) { return {value, value, value, value, 1}; }

// One round: the client processes at once; the requests they got answered.
long RunRound(const Server& zumbrel, long requests) {
  std::vector<e2e::Process> clients;
  for (long left = requests; left > 0; left -= kPerClient) {
    clients.push_back(e2e::Process::Start(e2e::BesideTests("bench_request_client.exe"),
                                          zumbrel.service + " " + std::to_string(std::min(left, kPerClient)) + " " +
                                              kServed));
  }
  long answered = 0;
  for (auto& client : clients) {
    if (client.WaitForExit(kRoundPatienceMs)) answered += static_cast<long>(client.ExitCode());
  }
  return answered;
}

}  // namespace

void LongLife(const Options& options, Report& report) {
  const long total = options.quick ? 20000 : options.requests;
  char line[240];
  std::snprintf(line, sizeof line, "9. long life (%ld requests to one Zumbrel process)", total);
  report.Section(line);
  Server zumbrel;
  e2e::DdeClient client;
  if (!StartZumbrel(zumbrel) || !ConnectTo(client, zumbrel) || client.Poke(kPokeItem, kServed) != DDE_FACK) {
    report.Note("Zumbrel did not come up");
    return;
  }
  client.Disconnect();
  e2e::ProcessMeter meter(e2e::BesideTests("handle_probe.dll"));
  report.Note(std::string("Zumbrel: handle probe ") +
              (meter.ProbeValid(zumbrel.process.id()) ? "counts right" : "DOES NOT COUNT RIGHT"));
  const e2e::ProcessFigures before = meter.Measure(zumbrel.process.id());
  std::snprintf(line, sizeof line, "before: moveable handles %ld, private %.0f KB", before.moveableHandles,
                before.privateKb);
  report.Note(line);

  const long perRound = kClientsAtOnce * kPerClient;
  long asked = 0, answered = 0, most = before.moveableHandles;
  double seconds = 0;
  e2e::ProcessFigures figures = before;
  // The clients' own repair counts, where their library keeps them: each
  // writes at its exit, the last one's stay.
  CountsFile clientCounts;
  clientCounts.Expose();
  while (asked < total) {
    const long round = std::min(perRound, total - asked);
    const double start = Seconds();
    const long got = RunRound(zumbrel, round);
    seconds += Seconds() - start;
    asked += round;
    answered += got;
    // The clients have ended: Zumbrel is idle while the probe counts.
    figures = meter.Measure(zumbrel.process.id());
    most = std::max(most, figures.moveableHandles);
    std::snprintf(line, sizeof line,
                  "after %ld asked: %ld answered (%.0f/s), moveable handles %ld, private %.0f KB, heap in use %ld KB",
                  asked, answered, got / (Seconds() - start), figures.moveableHandles, figures.privateKb,
                  figures.heapKbInUse);
    report.Note(line);
    if (got < round) {
      report.Note("Zumbrel stopped answering in this round; the run ends here");
      break;
    }
  }
  CountsFile::Hide();
  report.Note("a client's repair counts (the last to end): " + clientCounts.Take());

  // Still answering, from a client that made none of them.
  int still = 0;
  if (ConnectTo(client, zumbrel)) {
    client.SetTimeout(5000);
    for (int i = 0; i < 10; ++i) still += client.Request(kRequestItem) == kServed ? 1 : 0;
    client.Disconnect();
  }
  std::snprintf(line, sizeof line, "afterwards: %d of 10 requests answered", still);
  report.Note(line);
  report.Add({"9", "requests answered", "by one process, then 10 more", "count", "Zumbrel",
              One(static_cast<double>(answered)), "", std::nullopt, std::nullopt,
              std::to_string(total) + ", then 10 of 10", std::to_string(still) + " of 10 afterwards"});
  report.Add({"9", "moveable handles", "growth, probe at idle", "count", "Zumbrel",
              One(static_cast<double>(figures.moveableHandles - before.moveableHandles)), "", std::nullopt,
              std::nullopt, "flat within 100",
              "most seen: " + std::to_string(most - before.moveableHandles) + " above the start"});
  report.Add({"9", "requests", "rate over the run", "1/s", "Zumbrel", One(answered / seconds), "", std::nullopt,
              std::nullopt, "", ""});
  StopServer(zumbrel, report);
}

}  // namespace bench
