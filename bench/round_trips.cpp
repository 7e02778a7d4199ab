// Request, poke and execute round trips, Zumbrel against the reference
// server, in interleaved bursts.

#include <cstdio>
#include <vector>

#include "bench/harness.h"

namespace bench {

void RoundTrips(const Options& options, Report& report) {
  report.Section("1. round trips (small data)");
  Server servers[2];
  e2e::DdeClient clients[2];
  if (!StartPair(servers, clients, report)) return;
  for (auto& client : clients) client.Poke(kPokeItem, "abc");

  const int bursts = options.Scaled(16, 3);
  const int perBurst = options.Scaled(150, 40);
  for (Kind kind : {Kind::Request, Kind::Poke, Kind::Execute}) {
    std::vector<double> latencyUs[2], rate[2], ratio;
    int failures[2] = {0, 0};
    for (int burst = 0; burst < bursts; ++burst) {
      double burstRate[2] = {0, 0};
      for (int turn = 0; turn < 2; ++turn) {
        const int side = SideOf(burst, turn);
        const double start = Seconds();
        for (int i = 0; i < perBurst; ++i) {
          const double t = Seconds();
          if (!RunOne(clients[side], kind, "abc")) ++failures[side];
          latencyUs[side].push_back((Seconds() - t) * 1e6);
        }
        burstRate[side] = perBurst / (Seconds() - start);
        rate[side].push_back(burstRate[side]);
      }
      ratio.push_back(burstRate[0] / burstRate[1]);
    }
    char note[80];
    std::snprintf(note, sizeof(note), "failed: %d / %d", failures[0], failures[1]);
    report.Add({"1", KindName(kind), "rate", "1/s", "Zumbrel", Summarize(rate[0]), "reference",
                Summarize(rate[1]), Summarize(ratio), ">= 0.95", note});
    report.Add({"1", KindName(kind), "latency", "us", "Zumbrel", Summarize(latencyUs[0]), "reference",
                Summarize(latencyUs[1]), std::nullopt, "", ""});
  }
  StopPair(servers, clients);
}

}  // namespace bench
