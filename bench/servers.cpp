#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "core/contract.h"
#include "server/server_ids.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {
namespace {

// The form shows up before its buttons are made: wait for the button.
bool Start(Server& server, const char* program, const char* formClass, int adviceId) {
  server.process = e2e::Process::Start(e2e::BesideTests(program));
  return e2e::WaitFor([&] {
    server.form = e2e::FindTopWindow(server.process.id(), formClass);
    server.advice = server.form != nullptr ? GetDlgItem(server.form, adviceId) : nullptr;
    return server.advice != nullptr;
  });
}

}  // namespace

bool StartZumbrel(Server& server) {
  server.name = "Zumbrel";
  server.service = std::string(core::kServiceName);
  return Start(server, "Zumbrel.exe", server::kFormClass, server::kCommand1Id);
}

bool StartReference(Server& server) {
  server.name = "reference";
  server.service = kReferenceService;
  return Start(server, "bench_reference_server.exe", kReferenceFormClass, kReferenceAdviceId);
}

bool ConnectTo(e2e::DdeClient& client, const Server& server) {
  return client.ConnectWithin(server.service.c_str(), kTopic, e2e::kPatienceMs);
}

bool StartPair(Server (&servers)[2], e2e::DdeClient (&clients)[2], Report& report) {
  if (StartZumbrel(servers[0]) && StartReference(servers[1]) && ConnectTo(clients[0], servers[0]) &&
      ConnectTo(clients[1], servers[1])) {
    return true;
  }
  report.Note("the servers did not come up");
  return false;
}

void StopPair(Server (&servers)[2], e2e::DdeClient (&clients)[2]) {
  for (auto& client : clients) client.Disconnect();
  for (auto& server : servers) server.process.Close(e2e::kPatienceMs);
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Request: return "request";
    case Kind::Poke: return "poke";
    case Kind::Execute: return "execute";
  }
  return "";
}

bool RunOne(e2e::DdeClient& client, Kind kind, std::string_view pokeData) {
  switch (kind) {
    case Kind::Request: return client.Request(kRequestItem).has_value();
    case Kind::Poke: return client.Poke(kPokeItem, pokeData) == DDE_FACK;
    // A state the window is already in: the command's whole path, no new layout.
    case Kind::Execute: return client.Execute("NORMAL") == DDE_FACK;
  }
  return false;
}

}  // namespace bench
