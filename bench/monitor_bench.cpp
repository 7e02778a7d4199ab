// What `ddecmd monitor` costs the programs it watches, in one run:
// - the request rate between this client and Zumbrel with a targeted
//   monitor writing every record to a file, against the same monitor
//   with its hooks set but recording nothing (--record-nothing), and the
//   rate with no monitor at all beside them;
// - the records lost over N requests (100,000 unless --requests says
//   otherwise) with the monitor writing to a file, from its --verbose
//   summary, and the REQUEST lines it wrote;
// - a window created and destroyed, a key and a click in a thread that
//   does no DDE, targeted monitor against none.
// Each monitored turn has a monitor of its own, which ends by itself
// (--duration): a killed monitor would leave its hooks for seconds.
// Prints figures and writes CSV; it judges nothing.
//   monitor_bench [--quick] [--csv PATH] [--requests N]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/harness.h"
#include "bench/plain_thread.h"
#include "tests/e2e/ddecmd/ddecmd_runner.h"

namespace bench {
namespace {

constexpr double kWarmSeconds = 0.6;  // untimed: lets hooks of a monitor gone take themselves off
constexpr double kTurnSeconds = 1.5;
constexpr DWORD kTurnMonitorMs = 5500;  // outlasts its settling, the warm-up and the turn

enum Side { kRecording = 0, kRecordNothing = 1, kNoMonitor = 2 };

bool StillRunning(DWORD processId) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (process == nullptr) return false;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// A targeted monitor writing to a file, ended by its own duration.
class Monitor {
 public:
  Monitor(DWORD durationMs, bool recordNothing)
      : run_(L"monitor --verbose --duration " + std::to_wstring(durationMs) +
             (recordNothing ? L" --record-nothing" : L"")) {}
  bool WaitUntilWatching() {
    return e2e::WaitFor([&] { return run_.ErrorSoFar().find("monitor: watching") != std::string::npos; }, 60000);
  }
  bool Running() const { return StillRunning(run_.processId()); }
  e2e::DdecmdResult Finish(DWORD timeoutMs) { return run_.Finish(timeoutMs); }

 private:
  e2e::DdecmdRun run_;
};

// Requests for `seconds` after an untimed warm-up; their rate.
double RequestRate(e2e::DdeClient& client, double seconds, int& failures) {
  for (const double warmEnd = Seconds() + kWarmSeconds; Seconds() < warmEnd;) RunOne(client, Kind::Request, {});
  long done = 0;
  const double start = Seconds();
  double now = start;
  while (now - start < seconds) {
    if (!RunOne(client, Kind::Request, {})) ++failures;
    ++done;
    now = Seconds();
  }
  return done / (now - start);
}

double Turn(Side side, e2e::DdeClient& client, int& failures) {
  if (side == kNoMonitor) return RequestRate(client, kTurnSeconds, failures);
  Monitor monitor(kTurnMonitorMs, side == kRecordNothing);
  if (!monitor.WaitUntilWatching()) {
    monitor.Finish(e2e::kPatienceMs);
    return -1;
  }
  const double rate = RequestRate(client, kTurnSeconds, failures);
  const bool whole = monitor.Running();
  const e2e::DdecmdResult result = monitor.Finish(kTurnMonitorMs + 30000);
  return whole && result.exitCode == 0 ? rate : -1;
}

// Three sides, the order turning with each burst.
std::vector<double> MonitoredRates(const Options& options, Report& report, e2e::DdeClient& client) {
  std::vector<double> rates[3], overNothing, overNone;
  int failures = 0;
  const int bursts = options.Scaled(10, 2);
  for (int burst = 0; burst < bursts; ++burst) {
    double rate[3] = {-1, -1, -1};
    for (int k = 0; k < 3; ++k) {
      const Side side = static_cast<Side>((burst + k) % 3);
      rate[side] = Turn(side, client, failures);
      if (rate[side] > 0) rates[side].push_back(rate[side]);
    }
    if (rate[kRecording] > 0 && rate[kRecordNothing] > 0) overNothing.push_back(rate[kRecording] / rate[kRecordNothing]);
    if (rate[kRecording] > 0 && rate[kNoMonitor] > 0) overNone.push_back(rate[kRecording] / rate[kNoMonitor]);
  }
  char note[80];
  std::snprintf(note, sizeof(note), "failed requests: %d", failures);
  report.Add({"M", "request, Zumbrel, targeted", "rate", "1/s", "recording to a file", Summarize(rates[kRecording]),
              "hooks recording nothing", Summarize(rates[kRecordNothing]), Summarize(overNothing), ">= 0.85", note});
  report.Add({"M", "request, Zumbrel, targeted", "rate", "1/s", "recording to a file", Summarize(rates[kRecording]),
              "no monitor (for reference)", Summarize(rates[kNoMonitor]), Summarize(overNone), "", ""});
  return rates[kRecording];
}

std::string SummaryLine(const std::string& err, const char* key) {
  const std::size_t at = err.find(key);
  if (at == std::string::npos) return "(none)";
  return err.substr(at, err.find('\n', at) - at);
}

long CountLines(const std::string& text, const std::string& part) {
  long count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
  return count;
}

void RecordsLost(long requests, double expectedRate, Report& report, e2e::DdeClient& client) {
  report.Section("M2. records lost over " + std::to_string(requests) + " requests, monitor writing to a file");
  const double rate = expectedRate > 0 ? expectedRate : 200;
  // Half as long again as the requests should take: a turn it did not
  // outlast says so, and waiting for it costs less than a slack margin.
  const DWORD durationMs = static_cast<DWORD>(3000 + 1500 * requests / rate + 5000);
  Monitor monitor(durationMs, false);
  if (!monitor.WaitUntilWatching()) {
    monitor.Finish(e2e::kPatienceMs);
    report.Note("the monitor did not start watching");
    return;
  }
  int failures = 0;
  const double start = Seconds();
  for (long i = 0; i < requests; ++i) {
    if (!RunOne(client, Kind::Request, {})) ++failures;
  }
  const double seconds = Seconds() - start;
  const bool whole = monitor.Running();
  const e2e::DdecmdResult result = monitor.Finish(durationMs + 60000);
  char line[240];
  std::snprintf(line, sizeof(line),
                "%ld requests in %.1f s (%.0f/s), failed %d; monitor %s; its summary: %s; REQUEST lines written: %ld "
                "(target: records lost 0)",
                requests, seconds, requests / seconds, failures,
                whole ? "watched throughout" : "ENDED BEFORE THE REQUESTS DID",
                SummaryLine(result.err, "records lost").c_str(), CountLines(result.out, " REQUEST "));
  report.Note(line);
}

void PlainProgram(const Options& options, Report& report) {
  report.Section("M3. a thread that does no DDE (in this program), targeted monitor against none");
  RegisterPlainClass();
  const int count = options.Scaled(200, 20);
  const Alternation times = Alternate(options.Scaled(10, 2), 3, [&](int side, int) {
    std::vector<double> result;
    auto measure = [&] { std::thread([&] { result = PlainThreadTimes(count); }).join(); };
    if (side == 1) {
      Sleep(static_cast<DWORD>(kWarmSeconds * 1000));
      measure();
      return result;
    }
    Monitor monitor(kTurnMonitorMs, false);
    if (!monitor.WaitUntilWatching()) {
      monitor.Finish(e2e::kPatienceMs);
      return std::vector<double>{-1, -1, -1};
    }
    measure();
    const bool whole = monitor.Running();
    monitor.Finish(kTurnMonitorMs + 30000);
    return whole ? result : std::vector<double>{-1, -1, -1};
  });
  const char* names[3] = {"window created and destroyed", "key (down and up, SendInput)", "click (SendInput)"};
  for (int m = 0; m < 3; ++m) {
    report.Add({"M", names[m], "time", "us", "targeted monitor", Summarize(times.turns[m][0]), "no monitor",
                Summarize(times.turns[m][1]), Summarize(times.ratios[m]), "<= 1.10",
                times.turns[m][0].empty() ? "not measured: the window did not become foreground" : ""});
  }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::Options options;
  options.csvPath = "build/bench/monitor_bench.csv";
  options.requests = 100000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) options.quick = true;
    if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc) options.csvPath = argv[++i];
    if (std::strcmp(argv[i], "--requests") == 0 && i + 1 < argc) options.requests = std::atol(argv[++i]);
  }
  if (options.quick) options.requests = std::min(options.requests, 2000L);
  std::printf("monitor_bench%s: medians [25th..75th percentile]; ratios burst by burst\n",
              options.quick ? " (quick run)" : "");
  bench::Report report;
  report.Section("M1. request rate with ddecmd monitor (targeted) recording to a file");
  bench::Server zumbrel;
  e2e::DdeClient client;
  if (!bench::StartZumbrel(zumbrel) || !bench::ConnectTo(client, zumbrel)) {
    report.Note("Zumbrel did not come up");
  } else {
    const std::vector<double> rates = bench::MonitoredRates(options, report, client);
    bench::RecordsLost(options.requests, rates.empty() ? 0 : bench::Summarize(rates).median, report, client);
  }
  client.Disconnect();
  bench::StopServer(zumbrel, report);
  bench::PlainProgram(options, report);
  const bool written = report.WriteCsv(options.csvPath);
  std::printf("\nCSV %s %s\n", written ? "written to" : "NOT written to", options.csvPath.c_str());
  return written ? 0 : 1;
}
