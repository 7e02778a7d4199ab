#pragma once
// What the benchmark's sections share: the run's options, the two servers
// under measurement, and one transaction of each kind.

#include <windows.h>

#include <set>
#include <string>
#include <string_view>

#include "bench/bench_protocol.h"
#include "bench/report.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {

struct Options {
  bool quick = false;       // a few bursts of everything, to check the benchmark itself
  std::string csvPath;
  std::set<int> sections;   // empty: all
  int Scaled(int full, int quick) const { return this->quick ? quick : full; }
};

// A server process, its form and its "Advice" button.
struct Server {
  std::string name;
  std::string service;
  e2e::Process process;
  HWND form = nullptr;
  HWND advice = nullptr;
};

bool StartZumbrel(Server& server);
bool StartReference(Server& server);
// Connects a client to the server's topic; false when it will not answer.
bool ConnectTo(e2e::DdeClient& client, const Server& server);
// Zumbrel (0) and the reference server (1), each with a connected client;
// notes it in the report when they do not come up.
bool StartPair(Server (&servers)[2], e2e::DdeClient (&clients)[2], Report& report);
void StopPair(Server (&servers)[2], e2e::DdeClient (&clients)[2]);

enum class Kind { Request, Poke, Execute };
const char* KindName(Kind kind);
// One transaction; true when the server took it (the request settles on
// the trailing acknowledgement, the same for every server).
bool RunOne(e2e::DdeClient& client, Kind kind, std::string_view pokeData);

// Which of the two sides goes first in a burst: they take turns, so a slow
// minute weighs on both.
inline int SideOf(int burst, int turn) { return (burst % 2 == 0) ? turn : 1 - turn; }

void RoundTrips(const Options& options, Report& report);
void QuorlaPress(const Options& options, Report& report);
void Payloads(const Options& options, Report& report);
void AdviseFanOut(const Options& options, Report& report);
void StartUp(const Options& options, Report& report);
void Steadiness(const Options& options, Report& report);

}  // namespace bench
