// Start-up: from starting the server to its service answering a connect,
// and from starting Quorla to its first fully painted window, each against
// a floor program with the same window (controls, fonts, icon, picture)
// that does only what starting must.  The floors against themselves without
// the picture, and against the one-button reference programs, show where
// the time goes.

#include <functional>
#include <vector>

#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "client/client_ids.h"
#include "core/contract.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {
namespace {

// Polls about every millisecond, handling this thread's messages.
bool Poll(const std::function<bool()>& done) { return e2e::WaitFor(done, e2e::kPatienceMs, 1); }

// Seconds from starting the program to its service answering a connect.
double TimeToAnswer(const char* program, const std::string& arguments, const char* service) {
  const double start = Seconds();
  e2e::Process process = e2e::Process::Start(e2e::BesideTests(program), arguments);
  e2e::DdeClient client;
  const bool answered = Poll([&] { return client.Connect(service, kTopic); });
  const double seconds = Seconds() - start;
  client.Disconnect();
  process.Close(e2e::kPatienceMs);
  return answered ? seconds : -1;
}

BOOL CALLBACK FindUnpainted(HWND child, LPARAM unpainted) {
  if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(unpainted) = true;
    return FALSE;
  }
  return TRUE;
}

// Visible, and neither it nor any visible child waits for painting.
bool Painted(HWND form) {
  if (form == nullptr || !IsWindowVisible(form) || GetUpdateRect(form, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(form, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

double TimeToPaint(const char* program, const std::string& arguments, const char* formClass) {
  const double start = Seconds();
  e2e::Process process = e2e::Process::Start(e2e::BesideTests(program), arguments);
  HWND form = nullptr;
  const bool painted = Poll([&] {
    if (form == nullptr) form = e2e::FindTopWindow(process.id(), formClass);
    return Painted(form);
  });
  const double seconds = Seconds() - start;
  process.Close(e2e::kPatienceMs);
  return painted ? seconds : -1;
}

void Compare(Report& report, const char* caseName, const char* metric, const char* oursName, const char* refName,
             const std::function<double(int side)>& measure, int runs, const char* target) {
  std::vector<double> ms[2], ratio;
  int failed = 0;
  for (int run = 0; run < runs; ++run) {
    double each[2];
    for (int turn = 0; turn < 2; ++turn) {
      const int side = SideOf(run, turn);
      each[side] = measure(side) * 1e3;
      if (each[side] < 0) ++failed;
      else ms[side].push_back(each[side]);
    }
    if (each[0] >= 0 && each[1] >= 0) ratio.push_back(each[0] / each[1]);
  }
  report.Add({"5", caseName, metric, "ms", oursName, Summarize(ms[0]), refName, Summarize(ms[1]), Summarize(ratio),
              target, failed > 0 ? "runs that never got there: " + std::to_string(failed) : ""});
}

}  // namespace

void StartUp(const Options& options, Report& report) {
  report.Section("5. start-up");
  const int runs = options.Scaled(12, 3);
  const std::string zumbrelService(core::kServiceName);
  const char* kNoPicture = "--no-picture";
  auto floorServer = [&](const std::string& arguments) {
    return TimeToAnswer("bench_floor_server.exe", arguments, kFloorService);
  };
  Compare(report, "server", "start to connect answered", "Zumbrel", "floor", [&](int side) {
    return side == 0 ? TimeToAnswer("Zumbrel.exe", "", zumbrelService.c_str()) : floorServer("");
  }, runs, "<= 1.10");
  Compare(report, "server floor", "start to connect answered", "floor", "floor, no picture", [&](int side) {
    return floorServer(side == 0 ? "" : kNoPicture);
  }, runs, "");
  Compare(report, "server floor", "start to connect answered", "floor", "reference", [&](int side) {
    return side == 0 ? floorServer("") : TimeToAnswer("bench_reference_server.exe", "", kReferenceService);
  }, runs, "");

  auto floorClient = [&](const std::string& arguments) {
    return TimeToPaint("bench_floor_client.exe", arguments, kFloorClientFormClass);
  };
  Compare(report, "client", "start to first painted window", "Quorla", "floor", [&](int side) {
    return side == 0 ? TimeToPaint("Quorla.exe", "", client::kFormClass) : floorClient("");
  }, runs, "<= 1.10");
  Compare(report, "client floor", "start to first painted window", "floor", "floor, no picture", [&](int side) {
    return floorClient(side == 0 ? "" : kNoPicture);
  }, runs, "");
  const std::string bareArguments = std::string(kReferenceService) + " " + kTopic + " " + kRequestItem;
  Compare(report, "client floor", "start to first painted window", "floor", "bare client", [&](int side) {
    return side == 0 ? floorClient("") : TimeToPaint("bench_bare_client.exe", bareArguments, kBareFormClass);
  }, runs, "");
}

}  // namespace bench
