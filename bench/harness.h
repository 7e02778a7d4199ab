#pragma once
// What the benchmark's sections share: the run's options, the two servers
// under measurement, and one transaction of each kind.

#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "bench/bench_protocol.h"
#include "bench/bursts.h"
#include "bench/repair_counts.h"
#include "bench/report.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {

struct Options {
  bool quick = false;       // a few bursts of everything, to check the benchmark itself
  std::string csvPath;
  std::set<int> sections;   // empty: all but the long life
  long requests = 1000000;  // of the long life
  int Scaled(int full, int quick) const { return this->quick ? quick : full; }
};

// A server process, its form and its "Advice" button.
struct Server {
  std::string name;
  std::string service;
  e2e::Process process;
  HWND form = nullptr;
  HWND advice = nullptr;
  CountsFile counts;  // Zumbrel's repair counts, read once it has ended
};

bool StartZumbrel(Server& server);
bool StartReference(Server& server);
// Connects a client to the server's topic; false when it will not answer.
bool ConnectTo(e2e::DdeClient& client, const Server& server);
// Zumbrel (0) and the reference server (1), each with a connected client;
// notes it in the report when they do not come up.
bool StartPair(Server (&servers)[2], e2e::DdeClient (&clients)[2], Report& report);
// Ends both, and notes Zumbrel's repair counts.
void StopPair(Server (&servers)[2], e2e::DdeClient (&clients)[2], Report& report);
// Closes a server as a user would; for Zumbrel, notes its repair counts.
void StopServer(Server& server, Report& report);
// Once this returns, the server's data window shows what a request would
// return (reading it waits for the display to catch up) and is painted: the
// server is at rest.  At once for a server without one.
void AwaitDisplay(const Server& server);
// The same pause for both sides before a transaction that is timed alone,
// once the server is at rest (or the window has painted all it had to):
// what a process did just before decides how fast it answers, so neither
// side comes to it straight from other work.
void Rest(const Server& server);
void Rest(HWND painted);
// The data window's text, read as another program reads it; nothing when
// the server has none or does not answer within `timeoutMs`.
std::optional<std::string> DataWindowText(const Server& server, DWORD timeoutMs);

// One size of the payload sections, and how often it is measured.
struct SizeCase {
  const char* name;
  std::size_t bytes;
  int bursts, perBurst, quickBursts, quickPerBurst;
};

// Text as a person pastes it: lines of words, with line breaks.  Variants
// of one size differ from the first byte on.
std::string Text(std::size_t bytes, int variant = 0);
// One line of numbered blocks: what a single-line box holds whole.
std::string LineText(std::size_t bytes, int variant = 0);

enum class Kind { Request, Poke, Execute };
const char* KindName(Kind kind);
// One transaction; true when the server took it (the request settles on
// the trailing acknowledgement, the same for every server).
bool RunOne(e2e::DdeClient& client, Kind kind, std::string_view pokeData);

void RoundTrips(const Options& options, Report& report);
void QuorlaPress(const Options& options, Report& report);
void Payloads(const Options& options, Report& report);
void AdviseFanOut(const Options& options, Report& report);
void StartUp(const Options& options, Report& report);
void Steadiness(const Options& options, Report& report);
void TextShown(const Options& options, Report& report);
void QuorlaLongRun(const Options& options, Report& report);
void LongLife(const Options& options, Report& report);

}  // namespace bench
