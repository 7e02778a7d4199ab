// Drives the request transactions whose wineserver requests
// scripts/monitor-counts.sh counts, in three states: no monitor, a
// targeted monitor whose hooks record nothing, and one recording to a
// file.  The counting is done from the wineserver's request trace; this
// program only marks where each state's requests begin and end there (a
// global atom look-up of a name of its own) and says which Windows
// process is which: itself (the client), Zumbrel, and each monitor.
//   monitor_counts [--requests N]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/harness.h"
#include "bench/trace_marks.h"
#include "tests/e2e/ddecmd/ddecmd_runner.h"

namespace bench {
namespace {

// Long enough for its settling and every state's requests.
constexpr DWORD kMonitorMs = 120000;

void Requests(e2e::DdeClient& client, const char* state, long count) {
  for (int i = 0; i < 50; ++i) RunOne(client, Kind::Request, {});
  Mark(std::string("begin ") + state + "|request|" + std::to_string(count));
  long failed = 0;
  for (long i = 0; i < count; ++i) {
    if (!RunOne(client, Kind::Request, {})) ++failed;
  }
  Mark(std::string("end ") + state + "|request|" + std::to_string(failed));
}

void Monitored(e2e::DdeClient& client, const char* state, bool recordNothing, long count) {
  e2e::DdecmdRun monitor(L"monitor --verbose --duration " + std::to_wstring(kMonitorMs) +
                         (recordNothing ? L" --record-nothing" : L""));
  Announce("monitor", monitor.processId());
  if (!e2e::WaitFor([&] { return monitor.ErrorSoFar().find("monitor: watching") != std::string::npos; }, 60000)) {
    std::printf("note: the %s monitor did not start watching\n", state);
    monitor.Finish(e2e::kPatienceMs);
    return;
  }
  Requests(client, state, count);
  // Ended by force: its end is not what is counted.  Its hooks outlive
  // it for a moment under Wine, until the DLL sees it gone.
  monitor.Finish(0);
  for (const double end = Seconds() + 3; Seconds() < end;) RunOne(client, Kind::Request, {});
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  long requests = 2000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--requests") == 0) requests = std::atol(argv[i + 1]);
  }
  bench::Announce("client", GetCurrentProcessId());
  bench::Server zumbrel;
  e2e::DdeClient client;
  if (!bench::StartZumbrel(zumbrel) || !bench::ConnectTo(client, zumbrel)) {
    std::printf("note: Zumbrel did not come up\n");
    return 1;
  }
  bench::Announce("Zumbrel", zumbrel.process.id());
  bench::Requests(client, "none", requests);
  bench::Monitored(client, "record-nothing", true, requests);
  bench::Monitored(client, "recording", false, requests);
  client.Disconnect();
  zumbrel.process.Close(e2e::kPatienceMs);
  return 0;
}
