// Drives the transactions whose wineserver requests scripts/wineserver-counts.sh
// counts: each case of Zumbrel and of the reference server, and Quorla's
// Request press beside the bare client's.  The counting is done from the
// wineserver's own request trace; this program only marks where each case
// begins and ends there, with a global atom look-up of a name of its own
// (a request the trace shows with its name), and says which Windows
// process is which.
//   wineserver_counts [--scale PERCENT]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "bench/press_pair.h"
#include "bench/trace_marks.h"
#include "client/client_ids.h"
#include "tests/e2e/support/quorla_driver.h"

namespace bench {
namespace {

struct Case {
  const char* name;
  Kind kind;
  std::size_t bytes;  // of each poke, or of the text a request returns
  int count;
};

constexpr Case kCases[] = {
    {"poke 3 B", Kind::Poke, 3, 2000},         {"poke 1 KB", Kind::Poke, 1024, 2000},
    {"poke 1 MB", Kind::Poke, 1u << 20, 60},   {"request small", Kind::Request, 14, 2000},
    {"request 64 KB", Kind::Request, 64u << 10, 400}, {"request 1 MB", Kind::Request, 1u << 20, 60},
    {"execute", Kind::Execute, 0, 2000},
};

void RunCases(Server& server, e2e::DdeClient& client, int scale) {
  client.SetTimeout(60000);
  for (const Case& c : kCases) {
    const int count = c.count * scale / 100 > 0 ? c.count * scale / 100 : 1;
    const std::string texts[2] = {Text(c.bytes, 0), Text(c.bytes, 1)};
    // A request returns the text last poked; the display is at rest first.
    if (c.kind == Kind::Request) client.Poke(kPokeItem, texts[0]);
    for (int i = 0; i < 10; ++i) RunOne(client, c.kind, texts[i % 2]);
    Rest(server);
    Mark("begin " + server.name + "|" + c.name + "|" + std::to_string(count));
    int failed = 0;
    for (int i = 0; i < count; ++i) {
      if (!RunOne(client, c.kind, texts[i % 2])) ++failed;
    }
    Mark("end " + server.name + "|" + c.name + "|" + std::to_string(failed));
  }
}

void Press(HWND button) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 30000, &ignored);
}

void RunPresses(int scale) {
  PressPair pair;
  if (const std::string missing = StartPressPair(pair); !missing.empty()) {
    std::printf("note: %s\n", missing.c_str());
    return;
  }
  Announce("reference", pair.reference.process.id());
  Announce("Quorla", pair.quorla.processId());
  Announce("bare-client", pair.bare.id());
  const HWND(&buttons)[2] = pair.buttons;
  const char* names[2] = {"Quorla", "bare-client"};
  const int count = 500 * scale / 100 > 0 ? 500 * scale / 100 : 1;
  for (int side = 0; side < 2; ++side) {
    if (buttons[side] == nullptr) continue;
    for (int i = 0; i < 5; ++i) {  // the first connects
      Press(buttons[side]);
      Sleep(3);
    }
    Mark(std::string("begin ") + names[side] + "|Request press|" + std::to_string(count));
    for (int i = 0; i < count; ++i) {
      Press(buttons[side]);
      // As in the benchmark: the trailing acknowledgement is handled before
      // the next press.
      Sleep(3);
    }
    Mark(std::string("end ") + names[side] + "|Request press|0");
  }
  StopPressPair(pair);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  int scale = 100;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
  }
  bench::Announce("driver", GetCurrentProcessId());
  for (auto start : {bench::StartZumbrel, bench::StartReference}) {
    bench::Server server;
    e2e::DdeClient client;
    if (!start(server) || !bench::ConnectTo(client, server)) {
      std::printf("note: %s did not come up\n", server.name.c_str());
      continue;
    }
    bench::Announce(server.name.c_str(), server.process.id());
    bench::RunCases(server, client, scale);
    client.Disconnect();
    server.process.Close(e2e::kPatienceMs);
  }
  bench::RunPresses(scale);
  return 0;
}
