// Figures for the server, printed, never judged: request rate, large pokes
// and requests, advise fan-out, and the server's memory before and after.
//   server_bench [requests]

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/server_ids.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::size_t WorkingSet(const e2e::Process& process) {
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process.id());
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  std::size_t bytes = 0;
  if (h != nullptr && GetProcessMemoryInfo(h, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters))) {
    bytes = counters.WorkingSetSize;
  }
  if (h != nullptr) CloseHandle(h);
  return bytes;
}

std::string Text(std::size_t bytes, bool lineBreaks) {
  std::string text;
  text.reserve(bytes + 80);
  while (text.size() < bytes) text += lineBreaks ? "some words of a long text to wrap in the window\r\n"
                                                 : "some words of a long text to wrap in the window ";
  text.resize(bytes);
  return text;
}

void LargeTransfer(e2e::DdeClient& client, std::size_t bytes, bool lineBreaks) {
  const std::string text = Text(bytes, lineBreaks);
  auto start = Clock::now();
  const DWORD poked = client.Poke("MyPoke", text);
  const double pokeMs = MillisecondsSince(start);
  start = Clock::now();
  const auto reply = client.Request("MyRequest");
  const double requestMs = MillisecondsSince(start);
  std::printf("%6.1f MB %-14s poke %8.0f ms (%s)  request %6.0f ms (%s)\n", bytes / 1048576.0,
              lineBreaks ? "with breaks" : "without breaks", pokeMs, poked == DDE_FACK ? "taken" : "REFUSED",
              requestMs, reply && *reply == text ? "whole" : "NOT WHOLE");
}

}  // namespace

int main(int argc, char** argv) {
  const int requests = argc > 1 ? std::atoi(argv[1]) : 5000;  // well below Wine's handle leak limit
  e2e::Process server = e2e::Process::Start(e2e::BesideTests("Zumbrel.exe"));
  HWND form = e2e::WaitForTopWindow(server.id(), server::kFormClass);
  e2e::DdeClient client;
  client.SetTimeout(600000);
  if (form == nullptr || !client.ConnectWithin("MyServer", "MyTopic", e2e::kPatienceMs)) {
    std::puts("server_bench: the server did not come up");
    return 1;
  }
  client.Poke("MyPoke", "abc");
  const std::size_t memoryBefore = WorkingSet(server);

  auto start = Clock::now();
  int answered = 0;
  for (int i = 0; i < requests; ++i) answered += client.Request("MyRequest").has_value() ? 1 : 0;
  const double totalMs = MillisecondsSince(start);
  std::printf("requests: %d of %d answered, %.3f ms each, %.0f per second\n", answered, requests,
              totalMs / requests, requests * 1000.0 / totalMs);
  std::printf("server working set: %zu KB before, %zu KB after %d requests\n", memoryBefore / 1024,
              WorkingSet(server) / 1024, requests);

  for (int loops : {1, 8}) {
    std::vector<e2e::DdeClient> clients(static_cast<std::size_t>(loops));
    for (auto& c : clients) {
      c.Connect("MyServer", "MyTopic");
      c.StartAdvise("MyAdvise");
    }
    constexpr int kPresses = 100;
    start = Clock::now();
    for (int press = 1; press <= kPresses; ++press) {
      PostMessageA(GetDlgItem(form, server::kCommand1Id), BM_CLICK, 0, 0);
      for (auto& c : clients) c.WaitForUpdates(static_cast<std::size_t>(press), e2e::kPatienceMs);
    }
    std::size_t delivered = 0;
    for (auto& c : clients) delivered += c.Updates().size();
    std::printf("advise: %d loops, %d presses, %zu of %d updates, %.3f ms per press\n", loops, kPresses, delivered,
                loops * kPresses, MillisecondsSince(start) / kPresses);
  }

  LargeTransfer(client, 1u << 20, true);
  LargeTransfer(client, 1u << 20, false);
  LargeTransfer(client, 16u << 20, true);
  std::printf("server working set at the end: %zu KB\n", WorkingSet(server) / 1024);
  client.Disconnect();
  server.Close(e2e::kPatienceMs);
  return 0;
}
