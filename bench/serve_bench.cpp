// ddecmd serve beside the reference server, in one run: the request rate
// with a small value (serve runs the Wine repair, which the reference does
// not), and the time from the write() of an input line until every one of
// 1, 8 and 64 advise loops has its update, against the reference from the
// posted press that makes it call DdePostAdvise to the same loops.  Prints
// figures and writes CSV; it judges nothing.  Beside them, what the
// hand-over between serve's input thread and its DDE thread costs a line.
// With --requests N, only the long life instead: N requests from four
// client processes to one serve process, its moveable handles counted.
//   serve_bench [--quick] [--csv PATH] [--requests N]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/advise_sinks.h"
#include "bench/harness.h"
#include "tests/e2e/ddecmd/serve_process.h"
#include "tests/e2e/support/process_meter.h"

namespace bench {
namespace {

constexpr const char* kServeService = "BenchServe";

// serve under its own name with the contract's items: the sinks and the
// clients ask it what they ask the reference server.
// It ends at the end of its input, writing its counts (the hand-over's
// among them) to `server.counts`.
std::unique_ptr<e2e::ServeProcess> StartServe(Server& server) {
  server.name = "serve";
  server.service = kServeService;
  server.counts.Expose();
  auto serve = std::make_unique<e2e::ServeProcess>(
      std::wstring(L"BenchServe MyTopic MyRequest=abc MyPoke MyAdvise --exit-on-eof"));
  CountsFile::Hide();
  e2e::DdeClient probe;
  if (!probe.ConnectWithin(kServeService, kTopic, e2e::kPatienceMs)) return nullptr;
  return serve;
}

void RequestRate(const Options& options, Report& report, Server (&servers)[2], e2e::DdeClient (&clients)[2]) {
  const int perBurst = options.Scaled(300, 40);
  int failures[2] = {0, 0};
  const Alternation rates = Alternate(options.Scaled(16, 3), 1, [&](int side, int) {
    const double start = Seconds();
    for (int i = 0; i < perBurst; ++i) {
      if (!RunOne(clients[side], Kind::Request, {})) ++failures[side];
    }
    return std::vector<double>{perBurst / (Seconds() - start)};
  });
  char note[80];
  std::snprintf(note, sizeof(note), "failed: %d / %d", failures[0], failures[1]);
  report.Add({"S", "request, small value", "rate", "1/s", "serve", Summarize(rates.turns[0][0]), "reference",
              Summarize(rates.turns[0][1]), Summarize(rates.ratios[0]), ">= 0.95", note});
  (void)servers;
}

void AdviseLatency(const Options& options, Report& report, Server (&servers)[2], e2e::ServeProcess& serve,
                   int loops, int processes) {
  const std::string tag = std::to_string(GetCurrentProcessId()) + "_serve_" + std::to_string(loops);
  Sinks serveSinks(servers[0], loops, processes, tag + "_s");
  Sinks referenceSinks(servers[1], loops, processes, tag + "_r");
  Sinks* sinks[2] = {&serveSinks, &referenceSinks};
  if (!serveSinks.WaitReady() || !referenceSinks.WaitReady()) {
    report.Note("the advise loops did not all start");
    return;
  }
  const int perBurst = options.Scaled(10, 4);
  std::vector<double> ms[2];
  int updates[2] = {0, 0}, lost[2] = {0, 0};
  const Alternation alternation = Alternate(options.Scaled(12, 3), 1, [&](int side, int) {
    double total = 0;
    for (int i = 0; i < perBurst; ++i) {
      const std::string line = "MyAdvise value " + std::to_string(updates[side]) + "\n";
      const double start = Seconds();
      if (side == 0) {
        serve.Write(line);
      } else {
        PostMessageA(servers[1].advice, BM_CLICK, 0, 0);
      }
      const double seconds = sinks[side]->AwaitPress(++updates[side], start);
      if (seconds < 0) {
        ++lost[side];
        continue;
      }
      ms[side].push_back(seconds * 1e3);
      total += seconds * 1e3;
      Sleep(5);  // untimed: the server takes the loops' acknowledgements
    }
    return std::vector<double>{total};
  });
  char caseName[48], note[80];
  std::snprintf(caseName, sizeof(caseName), "%d loops / %d procs", loops, processes);
  std::snprintf(note, sizeof(note), "updates not fully delivered: %d / %d", lost[0], lost[1]);
  report.Add({"S", caseName, "input line (press) to last update", "ms", "serve", Summarize(ms[0]), "reference",
              Summarize(ms[1]), Summarize(alternation.ratios[0]), "<= 1.10", note});
}

// The share of the advise rows that is the hand-over between serve's two
// threads: from the read of an input line on its input thread until its
// DDE thread acts on it, counted by serve itself over every line it had.
void ReportHandOver(e2e::ServeProcess& serve, Server& server, Report& report) {
  serve.CloseInput();
  serve.Finish(e2e::kPatienceMs);
  server.counts.Take();
  const auto lines = server.counts.Taken("serve.handover_lines");
  const auto p25 = server.counts.Taken("serve.handover_us_p25");
  const auto p50 = server.counts.Taken("serve.handover_us_p50");
  const auto p75 = server.counts.Taken("serve.handover_us_p75");
  char line[200];
  if (lines && p25 && p50 && p75) {
    std::snprintf(line, sizeof(line),
                  "thread hand-over in serve (input line read until the DDE thread acts on it): median %llu us "
                  "[%llu..%llu] over %llu lines",
                  static_cast<unsigned long long>(*p50), static_cast<unsigned long long>(*p25),
                  static_cast<unsigned long long>(*p75), static_cast<unsigned long long>(*lines));
  } else {
    std::snprintf(line, sizeof(line), "thread hand-over in serve: not counted (serve wrote no counts)");
  }
  report.Note(line);
}

// Where the 64-loop row's time goes, in requests to the wineserver, counted
// on each server process with strace over 300 lines and presses when the
// round and the hand-over last changed.
constexpr const char* kRequestBreakdown[] = {
    "wineserver requests at 64 loops: serve 203 a line (DDE thread 197, input thread 5.5), reference 204 a press",
    "  both, each update: send_message, add_atom, get_window_info, as in dde_bench's section 4",
    "  serve only: the input thread's read of the pipe (read, select 3, get_async_result) and its",
    "    signal (event_op); the DDE thread's wake (select, set_queue_mask) and its look at the queue",
    "    after the round (get_message); get_window_children 1-2, its look at the client windows",
    "  reference only: the posted click (set_window_info 4, set_capture_window 2, get_message 2,",
    "    send_hardware_message, get_thread_input, select)",
};

// One serve process answers `requests` requests from four serving_client
// processes, under the contract's names (as Zumbrel answers, no terminator).
void ServeLongLife(long requests, Report& report) {
  report.Section("S9. one serve process, its moveable handles counted");
  e2e::ServeProcess serve(L"MyServer MyTopic \"MyRequest=kept for the whole run\" --no-terminator");
  e2e::DdeClient probe;
  if (!probe.ConnectWithin("MyServer", kTopic, e2e::kPatienceMs)) {
    report.Note("serve did not come up");
    return;
  }
  probe.Disconnect();
  e2e::ProcessMeter meter(e2e::BesideTests("handle_probe.dll"));
  const long before = meter.Measure(serve.processId()).moveableHandles;
  constexpr int kClients = 4;
  const double start = Seconds();
  std::vector<e2e::Process> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(e2e::Process::Start(e2e::BesideTests("serving_client.exe"),
                                          std::to_string(requests / kClients) + " 0 \"kept for the whole run\""));
  }
  int failedClients = 0;
  for (auto& client : clients) {
    if (!client.WaitForExit(24 * 60 * 60 * 1000) || client.ExitCode() != 0) ++failedClients;
  }
  const double seconds = Seconds() - start;
  Sleep(200);
  const long after = meter.Measure(serve.processId()).moveableHandles;
  char line[200];
  std::snprintf(line, sizeof(line), "%ld requests in %.0f s (%.0f/s); moveable handles %ld -> %ld; clients with failed answers: %d",
                requests, seconds, requests / seconds, before, after, failedClients);
  report.Note(line);
  std::printf("%s\n", line);
  serve.CloseInput();
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::Options options;
  options.csvPath = "build/bench/serve_bench.csv";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) options.quick = true;
    if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc) options.csvPath = argv[++i];
    if (std::strcmp(argv[i], "--requests") == 0 && i + 1 < argc) options.requests = std::atol(argv[++i]);
  }
  if (argc > 1 && std::strcmp(argv[argc - 2], "--requests") == 0) {
    bench::Report report;
    bench::ServeLongLife(options.requests, report);
    return 0;
  }
  std::printf("serve_bench%s: medians [25th..75th percentile]; ratios are serve / reference, burst by burst\n",
              options.quick ? " (quick run)" : "");
  bench::Report report;
  report.Section("S. ddecmd serve beside the reference server");
  bench::Server servers[2];
  e2e::DdeClient clients[2];
  std::unique_ptr<e2e::ServeProcess> serve = bench::StartServe(servers[0]);
  if (!serve || !bench::StartReference(servers[1]) || !bench::ConnectTo(clients[0], servers[0]) ||
      !bench::ConnectTo(clients[1], servers[1])) {
    report.Note("the servers did not come up");
  } else {
    clients[1].Poke(bench::kPokeItem, "abc");
    bench::RequestRate(options, report, servers, clients);
    for (const auto& [loops, processes] : {std::pair{1, 1}, std::pair{8, 4}, std::pair{64, 8}}) {
      bench::AdviseLatency(options, report, servers, *serve, loops, processes);
    }
  }
  for (auto& client : clients) client.Disconnect();
  servers[1].process.Close(e2e::kPatienceMs);
  if (serve) bench::ReportHandOver(*serve, servers[0], report);
  for (const char* line : bench::kRequestBreakdown) report.Note(line);
  serve.reset();
  const bool written = report.WriteCsv(options.csvPath);
  std::printf("\nCSV %s %s\n", written ? "written to" : "NOT written to", options.csvPath.c_str());
  return written ? 0 : 1;
}
