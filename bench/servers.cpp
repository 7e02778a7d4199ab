#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "core/contract.h"
#include "server/server_ids.h"
#include "tests/e2e/support/large_text.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {
namespace {

// Wine's edit control takes seconds for 16 MB.
constexpr DWORD kDisplayPatienceMs = 180000;
constexpr DWORD kRestMs = 50;

// Until the window has nothing left to paint (or is gone).  The region is
// validated as a paint begins, so a message sent afterwards waits for the
// paint under way to end.
void AwaitPainted(HWND window) {
  e2e::WaitFor([&] { return !IsWindow(window) || !GetUpdateRect(window, nullptr, FALSE); }, kDisplayPatienceMs, 1);
  e2e::SendWithin(window, WM_NULL, 0, 0, kDisplayPatienceMs);
}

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
  server.counts.Expose();
  const bool started = Start(server, "Zumbrel.exe", server::kFormClass, server::kCommand1Id);
  CountsFile::Hide();
  return started;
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

void StopServer(Server& server, Report& report) {
  server.process.Close(e2e::kPatienceMs);
  if (server.counts.path().empty()) return;
  report.Note(server.name + " repair counts: " + server.counts.Take());
  const std::optional<std::uint64_t> shown = server.counts.Taken("display.shown");
  const std::optional<std::uint64_t> kept = server.counts.Taken("display.kept_waiting");
  if (shown && kept) {
    report.Note(server.name + "'s displays of its data window by itself: " + std::to_string(*shown) + ", of them " +
                std::to_string(*kept) + " inside a transaction (a message waited for the display)");
  }
}

void StopPair(Server (&servers)[2], e2e::DdeClient (&clients)[2], Report& report) {
  for (auto& client : clients) client.Disconnect();
  for (auto& server : servers) StopServer(server, report);
}


void AwaitDisplay(const Server& server) {
  HWND text1 = GetDlgItem(server.form, server::kText1Id);
  if (text1 == nullptr) return;
  e2e::SendWithin(text1, WM_GETTEXTLENGTH, 0, 0, kDisplayPatienceMs);
  // A server at rest has painted it too.
  AwaitPainted(text1);
}

void Rest(const Server& server) {
  AwaitDisplay(server);
  Sleep(kRestMs);
}

void Rest(HWND painted) {
  AwaitPainted(painted);
  Sleep(kRestMs);
}

std::optional<std::string> DataWindowText(const Server& server, DWORD timeoutMs) {
  HWND text1 = GetDlgItem(server.form, server::kText1Id);
  if (text1 == nullptr) return std::nullopt;
  return e2e::TextWithin(text1, timeoutMs);
}

std::string Text(std::size_t bytes, int variant) {
  return e2e::LargeText(bytes, e2e::TextShape::Lines, static_cast<char>('a' + variant % 26));
}

std::string LineText(std::size_t bytes, int variant) {
  return e2e::LargeText(bytes, e2e::TextShape::OneLine, static_cast<char>('a' + variant % 26));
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
