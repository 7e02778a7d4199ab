// Payload scaling, 1 KB to 16 MB, through Zumbrel and through the reference
// server, interleaved: one poke, the first request after it and a second
// one, then pokes back to back (each sent as soon as the one before is
// acknowledged, as a client that streams data sends them).

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/harness.h"

namespace bench {
namespace {

// Up to 1 MB, enough bursts that each median ratio is known within a few
// percent; the larger sizes take seconds a turn (the display of each text
// at rest), and rest on a few.
constexpr SizeCase kSizes[] = {
    {"1 KB", 1u << 10, 20, 10, 2, 5},   {"64 KB", 64u << 10, 20, 4, 2, 2}, {"1 MB", 1u << 20, 24, 2, 1, 1},
    {"4 MB", 4u << 20, 4, 1, 1, 1},     {"16 MB", 16u << 20, 3, 1, 1, 1},
};

// Pokes timed in one back-to-back run, an even number, so the run ends on
// the other text than the poke alone sends.
constexpr int kBackToBack = 4;

enum Measure { kPoke, kRequest, kAgain, kStreamed, kMeasures };

struct Row {
  const char* name;
  const char* target;
};

constexpr Row kRows[kMeasures] = {
    {"poke", "<= 1.25"},
    {"request", "<= 1.05"},
    {"request again", "<= 1.0"},
    {"poke back to back", "<= 1.25"},
};

}  // namespace

void Payloads(const Options& options, Report& report) {
  report.Section("3. payload scaling (one poke, the request after it and again, pokes back to back)");
  Server servers[2];
  e2e::DdeClient clients[2];
  if (!StartPair(servers, clients, report)) return;
  for (auto& client : clients) client.SetTimeout(600000);

  std::map<std::string, double> medianMs[2];  // "poke 1 MB" -> median, per side
  for (const SizeCase& size : kSizes) {
    const std::string texts[2] = {Text(size.bytes, 0), Text(size.bytes, 1)};
    std::vector<double> ms[kMeasures][2];
    int wrong[2] = {0, 0};
    const int perBurst = options.Scaled(size.perBurst, size.quickPerBurst);
    const Alternation alternation =
        Alternate(options.Scaled(size.bursts, size.quickBursts), kMeasures, [&](int side, int) {
          e2e::DdeClient& client = clients[side];
          std::vector<double> totals(kMeasures, 0.0);
          auto timed = [&](Measure m, auto&& transaction) {
            const double t = Seconds();
            const bool whole = transaction();
            const double elapsed = (Seconds() - t) * 1e3;
            ms[m][side].push_back(elapsed);
            totals[m] += elapsed;
            if (!whole) ++wrong[side];
          };
          for (int i = 0; i < perBurst; ++i) {
            // The poke alone meets a server at rest that has shown the last text.
            Rest(servers[side]);
            timed(kPoke, [&] { return client.Poke(kPokeItem, texts[0]) == DDE_FACK; });
            timed(kRequest, [&] { return client.Request(kRequestItem) == texts[0]; });
            timed(kAgain, [&] { return client.Request(kRequestItem) == texts[0]; });
            // The run's first poke comes from rest, untimed; each one after it
            // is sent as soon as the one before is acknowledged.
            Rest(servers[side]);
            if (client.Poke(kPokeItem, texts[1]) != DDE_FACK) ++wrong[side];
            for (int k = 0; k < kBackToBack; ++k) {
              timed(kStreamed, [&] { return client.Poke(kPokeItem, texts[k % 2]) == DDE_FACK; });
            }
            // Untimed: the last of the run arrived whole.
            if (client.Request(kRequestItem) != texts[(kBackToBack - 1) % 2]) ++wrong[side];
          }
          totals[kStreamed] /= kBackToBack;
          return totals;
        });
    char note[80];
    std::snprintf(note, sizeof(note), "not whole: %d / %d", wrong[0], wrong[1]);
    for (int m = 0; m < kMeasures; ++m) {
      const std::string caseName = std::string(kRows[m].name) + " " + size.name;
      const Summary ours = Summarize(ms[m][0]), ref = Summarize(ms[m][1]);
      report.Add({"3", caseName, m == kStreamed ? "time per poke" : "time per transaction", "ms", "Zumbrel", ours,
                  "reference", ref, Summarize(alternation.ratios[m]), kRows[m].target, note});
      const double mb = static_cast<double>(size.bytes) / 1048576.0;
      std::vector<double> rate[2];
      for (int side = 0; side < 2; ++side) {
        for (double each : ms[m][side]) rate[side].push_back(mb / (each / 1e3));
        medianMs[side][caseName] = (side == 0 ? ours : ref).median;
      }
      report.Add({"3", caseName, "throughput", "MB/s", "Zumbrel", Summarize(rate[0]), "reference",
                  Summarize(rate[1]), std::nullopt, "", ""});
    }
  }
  // Wine's DDEML itself grows about x17 (requests) and x24 (pokes) here.
  for (const Row& row : kRows) {
    const std::string small = std::string(row.name) + " 1 MB", large = std::string(row.name) + " 16 MB";
    const double growth[2] = {medianMs[0][large] / medianMs[0][small], medianMs[1][large] / medianMs[1][small]};
    const double ratio = growth[0] / growth[1];
    report.Add({"3", std::string(row.name) + " 1->16 MB", "growth of median time", "x", "Zumbrel",
                Summary{growth[0], growth[0], growth[0], growth[0], 1}, "reference",
                Summary{growth[1], growth[1], growth[1], growth[1], 1}, Summary{ratio, ratio, ratio, ratio, 1},
                "x16 of data", ""});
  }
  StopPair(servers, clients, report);
  // Every transaction here is timed but the first poke of each back-to-back
  // run and the request that checks the run.
  if (const std::optional<std::uint64_t> kept = servers[0].counts.Taken("display.kept_waiting")) {
    report.Note("displays inside a timed poke or request of this section: at most " + std::to_string(*kept));
  }
}

}  // namespace bench
