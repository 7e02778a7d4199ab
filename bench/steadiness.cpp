// Steadiness: 25,000 mixed transactions on each server, in interleaved
// bursts, and what each server process holds before and after.  Wine's
// DDEML leaks some moveable handles per transaction; the reference server
// shows how many, and Zumbrel is held to that.

#include <cstdio>
#include <string>

#include "bench/harness.h"
#include "tests/e2e/support/process_meter.h"

namespace bench {
namespace {

using e2e::GlobalAtomCount;
using e2e::ProcessFigures;
using e2e::ProcessMeter;

constexpr Kind kMix[] = {Kind::Request, Kind::Poke, Kind::Execute};
constexpr int kWarmUp = 300;

void RunMixed(e2e::DdeClient& client, int first, int count, int& failures) {
  for (int i = first; i < first + count; ++i) {
    const std::string text = "steady " + std::to_string(i % 997);
    if (!RunOne(client, kMix[i % 3], text)) ++failures;
  }
}

Summary One(double value) { return {value, value, value, value, 1}; }

void AddGrowth(Report& report, const char* metric, const char* unit, double ours, double ref,
               const char* target = "<= reference") {
  report.Add({"6", "growth", metric, unit, "Zumbrel", One(ours), "reference", One(ref), std::nullopt, target, ""});
}

}  // namespace

void Steadiness(const Options& options, Report& report) {
  report.Section("6. steadiness (mixed request, poke, execute)");
  ProcessMeter meter(e2e::BesideTests("handle_probe.dll"));
  Server servers[2];
  e2e::DdeClient clients[2];
  if (!StartPair(servers, clients, report)) return;
  int failures[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    // The same text on both, so requests answer as many bytes on both.
    clients[side].Poke(kPokeItem, "steady start");
    RunMixed(clients[side], 0, kWarmUp, failures[side]);
    report.Note(servers[side].name + ": handle probe " +
                (meter.ProbeValid(servers[side].process.id()) ? "counts right" : "DOES NOT COUNT RIGHT"));
  }
  ProcessFigures before[2] = {meter.Measure(servers[0].process.id()), meter.Measure(servers[1].process.id())};

  const int total = options.Scaled(25000, 1500);
  const int perBurst = options.Scaled(1000, 250);
  long atomGrowth[2] = {0, 0};
  double seconds[2] = {0, 0};
  // Private bytes half way too: growth that goes on in the second half is
  // growth, not a one-time cost.
  double halfKb[2] = {0, 0};
  const int bursts = total / perBurst;
  Alternate(bursts, 0, [&](int side, int burst) {
    if (burst == bursts / 2) halfKb[side] = meter.Measure(servers[side].process.id()).privateKb;
    // Global atoms are the whole system's: count them around each side's
    // burst so each side is charged only for its own.
    const long atoms = GlobalAtomCount();
    const double start = Seconds();
    RunMixed(clients[side], kWarmUp + burst * perBurst, perBurst, failures[side]);
    seconds[side] += Seconds() - start;
    atomGrowth[side] += GlobalAtomCount() - atoms;
    return std::vector<double>{};
  });
  ProcessFigures after[2] = {meter.Measure(servers[0].process.id()), meter.Measure(servers[1].process.id())};

  char line[300];
  for (int side = 0; side < 2; ++side) {
    const ProcessFigures& b = before[side];
    const ProcessFigures& a = after[side];
    std::snprintf(line, sizeof(line),
                  "%s: %d transactions in %.1f s, %d failed; before -> after: private %.0f -> %.0f KB, "
                  "heap in use %ld -> %ld KB, moveable handles %ld -> %ld, USER %ld -> %ld, GDI %ld -> %ld, "
                  "windows %ld -> %ld",
                  servers[side].name.c_str(), total, seconds[side], failures[side], b.privateKb, a.privateKb,
                  b.heapKbInUse, a.heapKbInUse, b.moveableHandles, a.moveableHandles, b.userObjects, a.userObjects,
                  b.gdiObjects, a.gdiObjects, b.windows, a.windows);
    report.Note(line);
  }
  if (before[0].userObjects == 0 && after[0].userObjects == 0) {
    report.Note("GetGuiResources answers 0 here, whatever a process holds: the window count stands in for USER objects");
  }
  AddGrowth(report, "private bytes", "KB", after[0].privateKb - before[0].privateKb,
            after[1].privateKb - before[1].privateKb);
  AddGrowth(report, "private bytes, 2nd half", "KB", after[0].privateKb - halfKb[0], after[1].privateKb - halfKb[1]);
  AddGrowth(report, "heap blocks in use", "KB", after[0].heapKbInUse - before[0].heapKbInUse,
            after[1].heapKbInUse - before[1].heapKbInUse);
  AddGrowth(report, "moveable handles", "count", after[0].moveableHandles - before[0].moveableHandles,
            after[1].moveableHandles - before[1].moveableHandles, "flat within 100");
  AddGrowth(report, "USER objects", "count", after[0].userObjects - before[0].userObjects,
            after[1].userObjects - before[1].userObjects);
  AddGrowth(report, "GDI objects", "count", after[0].gdiObjects - before[0].gdiObjects,
            after[1].gdiObjects - before[1].gdiObjects);
  AddGrowth(report, "windows", "count", after[0].windows - before[0].windows, after[1].windows - before[1].windows);
  AddGrowth(report, "global atoms", "count", atomGrowth[0], atomGrowth[1]);
  StopPair(servers, clients, report);
}

}  // namespace bench
