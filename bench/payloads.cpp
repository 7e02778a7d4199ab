// Payload scaling: a poke of N bytes, then a request that brings them back,
// through Zumbrel and through the reference server, interleaved.

#include <cstdio>
#include <map>
#include <vector>

#include "bench/harness.h"

namespace bench {
namespace {

// Text as a person pastes it: lines of words, with line breaks.
std::string Text(std::size_t bytes) {
  static const std::string line = "some words of a long text held in the data window, line after line\r\n";
  std::string text;
  text.reserve(bytes + line.size());
  while (text.size() < bytes) text += line;
  text.resize(bytes);
  return text;
}

struct Size {
  const char* name;
  std::size_t bytes;
  int bursts, perBurst, quickBursts, quickPerBurst;
};

constexpr Size kSizes[] = {
    {"1 KB", 1u << 10, 10, 20, 2, 5},   {"64 KB", 64u << 10, 10, 4, 2, 2}, {"1 MB", 1u << 20, 6, 1, 1, 1},
    {"4 MB", 4u << 20, 4, 1, 1, 1},     {"16 MB", 16u << 20, 3, 1, 1, 1},
};

struct Timed {
  std::vector<double> ms[2];
  std::vector<double> ratio;
};

}  // namespace

void Payloads(const Options& options, Report& report) {
  report.Section("3. payload scaling (poke, then request of the same bytes)");
  Server servers[2];
  e2e::DdeClient clients[2];
  if (!StartPair(servers, clients, report)) return;
  for (auto& client : clients) client.SetTimeout(600000);

  std::map<std::string, double> medianMs[2];  // "poke 1 MB" -> median, per side
  for (const Size& size : kSizes) {
    const std::string text = Text(size.bytes);
    // The second request finds the window painted: the first one waits for
    // the paint that follows the poke.
    Timed timed[3];
    const char* kinds[3] = {"poke", "request", "request again"};
    int wrong[2] = {0, 0};
    const int bursts = options.Scaled(size.bursts, size.quickBursts);
    const int perBurst = options.Scaled(size.perBurst, size.quickPerBurst);
    for (int burst = 0; burst < bursts; ++burst) {
      double totals[3][2] = {};
      for (int turn = 0; turn < 2; ++turn) {
        const int side = SideOf(burst, turn);
        for (int i = 0; i < perBurst; ++i) {
          double ms[3];
          double t = Seconds();
          const bool taken = clients[side].Poke(kPokeItem, text) == DDE_FACK;
          ms[0] = (Seconds() - t) * 1e3;
          t = Seconds();
          const auto reply = clients[side].Request(kRequestItem);
          ms[1] = (Seconds() - t) * 1e3;
          t = Seconds();
          const auto again = clients[side].Request(kRequestItem);
          ms[2] = (Seconds() - t) * 1e3;
          if (!taken || !reply || *reply != text || !again || *again != text) ++wrong[side];
          for (int k = 0; k < 3; ++k) {
            timed[k].ms[side].push_back(ms[k]);
            totals[k][side] += ms[k];
          }
        }
      }
      for (int k = 0; k < 3; ++k) timed[k].ratio.push_back(totals[k][0] / totals[k][1]);
    }
    char note[80];
    std::snprintf(note, sizeof(note), "not whole: %d / %d", wrong[0], wrong[1]);
    for (int k = 0; k < 3; ++k) {
      const std::string caseName = std::string(kinds[k]) + " " + size.name;
      const Summary ours = Summarize(timed[k].ms[0]), ref = Summarize(timed[k].ms[1]);
      report.Add({"3", caseName, "time per transaction", "ms", "Zumbrel", ours, "reference", ref,
                  Summarize(timed[k].ratio), "<= 1.25", note});
      const double mb = static_cast<double>(size.bytes) / 1048576.0;
      std::vector<double> rate[2];
      for (int side = 0; side < 2; ++side) {
        for (double ms : timed[k].ms[side]) rate[side].push_back(mb / (ms / 1e3));
        medianMs[side][caseName] = (side == 0 ? ours : ref).median;
      }
      report.Add({"3", caseName, "throughput", "MB/s", "Zumbrel", Summarize(rate[0]), "reference",
                  Summarize(rate[1]), std::nullopt, "", ""});
    }
  }
  // Wine's DDEML itself grows about x17 (requests) and x24 (pokes) here.
  for (const char* kind : {"poke", "request", "request again"}) {
    const std::string small = std::string(kind) + " 1 MB", large = std::string(kind) + " 16 MB";
    const double growth[2] = {medianMs[0][large] / medianMs[0][small], medianMs[1][large] / medianMs[1][small]};
    report.Add({"3", std::string(kind) + " 1->16 MB", "growth of median time", "x", "Zumbrel",
                Summary{growth[0], growth[0], growth[0], growth[0], 1}, "reference",
                Summary{growth[1], growth[1], growth[1], growth[1], 1},
                Summary{growth[0] / growth[1], growth[0] / growth[1], growth[0] / growth[1], growth[0] / growth[1], 1},
                "x16 of data", ""});
  }
  StopPair(servers, clients);
}

}  // namespace bench
