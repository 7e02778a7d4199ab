// Quorla over a long run: its moveable memory handles across 20,000
// requests and 20,000 advise updates from Zumbrel (Wine's client library
// keeps one per reply unless the program frees it); and Quorla's 16 MB
// poke, to Zumbrel and to the reference server, within its time-out.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/harness.h"
#include "client/client_ids.h"
#include "tests/e2e/support/quorla_driver.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {
namespace {

constexpr const char* kInitializedButtons = "01001001";
constexpr const char* kAdvisingButtons = "00001011";
constexpr DWORD kQuorlaTimeoutMs = 2000;  // Quorla's own transaction time-out
constexpr DWORD kLargeDataMs = 180000;

// Quorla started with its repair counts named, initialized and pointed at
// the server's topic and item.
bool ReadyQuorla(e2e::QuorlaDriver& quorla, CountsFile& counts, const Server& server, const char* item) {
  counts.Expose();
  const bool started = quorla.Start();
  CountsFile::Hide();
  return started && quorla.Press(client::kCommand1Id) &&
         e2e::WaitFor([&] { return quorla.Buttons() == kInitializedButtons; }) &&
         quorla.SetText(client::kText1Id, server.service) && quorla.SetText(client::kText2Id, kTopic) &&
         quorla.Pick(item) && quorla.WaitIdle(e2e::kPatienceMs);
}

void CloseQuorla(e2e::QuorlaDriver& quorla, CountsFile& counts, const Server& server, Report& report) {
  quorla.Close();
  report.Note("Quorla (to " + server.name + ") repair counts: " + counts.Take());
}

// Presses the button and waits until Quorla has run its handler.
void PressAndWait(e2e::QuorlaDriver& quorla, int button) {
  quorla.Press(button);
  quorla.WaitIdle(e2e::kPatienceMs);
}

struct Sampled {
  std::string series;  // "done: handles" at each sample
  long first = -1, last = -1;
};

void Sample(Sampled& sampled, e2e::ProcessMeter& meter, DWORD processId, int done) {
  const long handles = meter.Measure(processId).moveableHandles;
  if (sampled.first < 0) sampled.first = handles;
  sampled.last = handles;
  sampled.series += (sampled.series.empty() ? "" : ", ") + std::to_string(done) + ": " + std::to_string(handles);
}

Summary One(double value) { return {value, value, value, value, 1}; }

void HandlesOverLongRun(const Options& options, Report& report) {
  Server zumbrel;
  e2e::DdeClient setter;
  e2e::QuorlaDriver quorla;
  CountsFile quorlaCounts;
  if (!StartZumbrel(zumbrel) || !ConnectTo(setter, zumbrel) || setter.Poke(kPokeItem, "abc") != DDE_FACK ||
      !ReadyQuorla(quorla, quorlaCounts, zumbrel, kRequestItem)) {
    report.Note("Zumbrel or Quorla did not come up");
    return;
  }
  setter.Disconnect();
  e2e::ProcessMeter meter(e2e::BesideTests("handle_probe.dll"));
  // The first press connects.
  PressAndWait(quorla, client::kCommand4Id);
  report.Note(std::string("Quorla: handle probe ") +
              (meter.ProbeValid(quorla.processId()) ? "counts right" : "DOES NOT COUNT RIGHT"));
  const int total = options.Scaled(20000, 1000);
  const int every = total / 4;
  HWND request = quorla.Control(client::kCommand4Id);

  Sampled requests;
  Sample(requests, meter, quorla.processId(), 0);
  int failed = 0, checked = 0;
  const double start = Seconds();
  for (int done = 1; done <= total; ++done) {
    // One press in ten is checked: the box cleared before, the text after.
    const bool check = done % 10 == 0;
    if (check) quorla.SetText(client::kText3Id, "");
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(request, BM_CLICK, 0, 0, SMTO_NORMAL, 30000, &ignored);
    if (check) {
      ++checked;
      if (quorla.Text(client::kText3Id) != "abc") ++failed;
    }
    if (done % every == 0) {
      quorla.WaitIdle(e2e::kPatienceMs);
      Sample(requests, meter, quorla.processId(), done);
    }
  }
  const double requestSeconds = Seconds() - start;

  quorla.Pick(kAdviseItem);
  PressAndWait(quorla, client::kCommand6Id);
  Sampled updates;
  int notShown = 0;
  if (!e2e::WaitFor([&] { return quorla.Buttons() == kAdvisingButtons; })) {
    report.Note("Quorla's advise loop did not start");
  } else {
    Sample(updates, meter, quorla.processId(), 0);
    for (int done = 1; done <= total; ++done) {
      const bool check = done % 100 == 0;
      if (check) quorla.SetText(client::kText3Id, "");
      e2e::SendWithin(zumbrel.advice, BM_CLICK, 0, 0, e2e::kPatienceMs);
      // Paced, so Quorla's queue never fills.
      if (check) {
        quorla.WaitIdle(e2e::kPatienceMs);
        if (quorla.Text(client::kText3Id) != "abc") ++notShown;
      }
      if (done % every == 0) {
        quorla.WaitIdle(e2e::kPatienceMs);
        Sample(updates, meter, quorla.processId(), done);
      }
    }
    PressAndWait(quorla, client::kCommand7Id);
  }

  char line[200];
  std::snprintf(line, sizeof line, "%d presses of Request in %.1f s; of %d checked, %d showed no reply", total,
                requestSeconds, checked, failed);
  report.Note(line);
  report.Note("Quorla's moveable handles after N requests: " + requests.series);
  std::snprintf(line, sizeof line, "%d presses of Advice; of %d checked, %d showed no update", total, total / 100,
                notShown);
  report.Note(line);
  report.Note("Quorla's moveable handles after N advise updates: " + updates.series);
  const std::string counted = std::to_string(total);
  report.Add({"8", counted + " requests", "Quorla's handles, growth", "count", "Quorla",
              One(static_cast<double>(requests.last - requests.first)), "", std::nullopt, std::nullopt,
              "flat within 100", ""});
  report.Add({"8", counted + " advise updates", "Quorla's handles, growth", "count", "Quorla",
              One(static_cast<double>(updates.last - updates.first)), "", std::nullopt, std::nullopt,
              "flat within 100", ""});
  CloseQuorla(quorla, quorlaCounts, zumbrel, report);
  StopServer(zumbrel, report);
}

// Quorla's poke of 16 MB, the same text to both servers, timed from the
// press until its handler is done; past its time-out Quorla has given up
// (it says nothing: a failed poke is silent), so that counts as failed.
void LargePoke(const Options& options, Report& report) {
  Server servers[2];
  e2e::DdeClient clients[2];
  if (!StartPair(servers, clients, report)) return;
  e2e::QuorlaDriver quorlas[2];
  CountsFile counts[2];
  for (int side = 0; side < 2; ++side) {
    clients[side].SetTimeout(600000);
    if (!ReadyQuorla(quorlas[side], counts[side], servers[side], kPokeItem)) {
      report.Note("Quorla did not come up");
      return;
    }
  }
  const std::size_t bytes = 16u << 20;
  // Untimed: the first 16 MB a fresh process receives under Wine can cost it
  // seconds once (the reference server's first took 3.6 s here, its next
  // ones 0.15 s); what is measured is a server that has served before.
  const std::string warmUp = LineText(bytes, 2);
  for (auto& client : clients) client.Poke(kPokeItem, warmUp);
  std::vector<double> ms[2];
  int failed[2] = {0, 0}, wrong[2] = {0, 0};
  const Alternation alternation = Alternate(options.Scaled(3, 1), 1, [&](int side, int burst) {
    const std::string text = LineText(bytes, burst % 2);
    if (!quorlas[side].SetText(client::kText3Id, text, kLargeDataMs) || !quorlas[side].WaitIdle(kLargeDataMs)) {
      return std::vector<double>{-1};
    }
    // Quorla has painted its box (seconds for 16 MB) and the server is at rest.
    Rest(quorlas[side].Control(client::kText3Id));
    Rest(servers[side]);
    // Sent, so the time is the handler's alone: the repaint of a 16 MB box
    // that Quorla may still owe comes after it.
    const double t = Seconds();
    e2e::SendWithin(quorlas[side].Control(client::kCommand3Id), BM_CLICK, 0, 0, kLargeDataMs);
    const double elapsed = (Seconds() - t) * 1e3;
    if (elapsed >= kQuorlaTimeoutMs) ++failed[side];
    // Untimed: what arrived.
    if (clients[side].Request(kRequestItem) != text) ++wrong[side];
    ms[side].push_back(elapsed);
    return std::vector<double>{elapsed};
  });
  char note[120];
  std::snprintf(note, sizeof note, "past Quorla's 2000 ms: %d / %d; not whole at the server: %d / %d", failed[0],
                failed[1], wrong[0], wrong[1]);
  report.Add({"8", "Quorla poke 16 MB", "press until handled", "ms", "to Zumbrel", Summarize(ms[0]),
              "to reference", Summarize(ms[1]), Summarize(alternation.ratios[0]), "succeeds within 2000 ms", note});
  for (int side = 0; side < 2; ++side) {
    std::string each;
    for (double one : ms[side]) each += " " + std::to_string(static_cast<long>(one));
    report.Note("Quorla's 16 MB pokes to " + servers[side].name + ", ms in turn:" + each);
  }
  for (int side = 0; side < 2; ++side) CloseQuorla(quorlas[side], counts[side], servers[side], report);
  StopPair(servers, clients, report);
}

}  // namespace

void QuorlaLongRun(const Options& options, Report& report) {
  report.Section("8. Quorla: moveable handles over a long run, and a 16 MB poke");
  HandlesOverLongRun(options, report);
  LargePoke(options, report);
}

}  // namespace bench
