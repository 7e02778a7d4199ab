// Request, poke and execute round trips with small data, Zumbrel against
// the reference server, in interleaved bursts.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/harness.h"

namespace bench {
namespace {

struct Case {
  const char* name;
  Kind kind;
  std::size_t pokeBytes;
  const char* target;
};

constexpr Case kCases[] = {
    {"request", Kind::Request, 0, ">= 0.97"},
    {"poke 3 B", Kind::Poke, 3, ">= 0.97"},
    {"poke 1 KB", Kind::Poke, 1024, ">= 0.97"},
    {"execute", Kind::Execute, 0, ">= 0.97"},
};

}  // namespace

void RoundTrips(const Options& options, Report& report) {
  report.Section("1. round trips (small data)");
  Server servers[2];
  e2e::DdeClient clients[2];
  if (!StartPair(servers, clients, report)) return;
  for (auto& client : clients) client.Poke(kPokeItem, "abc");

  // Enough bursts that each rate's median ratio is known within a few
  // percent (its interval prints beside it).
  const int bursts = options.Scaled(60, 3);
  const int perBurst = options.Scaled(100, 40);
  for (const Case& c : kCases) {
    // Two texts in turn, so every poke brings a change.
    const std::string texts[2] = {Text(c.pokeBytes, 0), Text(c.pokeBytes, 1)};
    std::vector<double> latencyUs[2];
    int failures[2] = {0, 0};
    const Alternation rates = Alternate(bursts, 1, [&](int side, int) {
      // A display still catching up with the last case is not this case's.
      AwaitDisplay(servers[side]);
      const double start = Seconds();
      for (int i = 0; i < perBurst; ++i) {
        const double t = Seconds();
        if (!RunOne(clients[side], c.kind, texts[i % 2])) ++failures[side];
        latencyUs[side].push_back((Seconds() - t) * 1e6);
      }
      return std::vector<double>{perBurst / (Seconds() - start)};
    });
    char note[80];
    std::snprintf(note, sizeof(note), "failed: %d / %d", failures[0], failures[1]);
    report.Add({"1", c.name, "rate", "1/s", "Zumbrel", Summarize(rates.turns[0][0]), "reference",
                Summarize(rates.turns[0][1]), Summarize(rates.ratios[0]), c.target, note});
    report.Add({"1", c.name, "latency", "us", "Zumbrel", Summarize(latencyUs[0]), "reference",
                Summarize(latencyUs[1]), std::nullopt, "", ""});
  }
  StopPair(servers, clients, report);
}

}  // namespace bench
