// Presses Zumbrel's "Advice" for a shell test, as a user would:
//   zumbrel_remote.exe press-advice N   N presses, each handled before the
//                                       next
//   zumbrel_remote.exe advice-off       exits 0 once "Advice" is disabled
//   zumbrel_remote.exe server-caption TEXT  exits 0 once the client tests'
//                                       server's caption holds TEXT
// Exits 1 when that does not happen within the tests' patience, 2 when no
// Zumbrel runs, 64 on other arguments.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "server/server_ids.h"
#include "tests/e2e/client/test_server_protocol.h"
#include "tests/e2e/support/window_probe.h"

namespace {

// GetWindowText reads another process's caption without asking its thread,
// which a held transaction keeps busy.
bool TestServerCaptionHas(const std::string& part) {
  HWND server = FindWindowA(e2e::kTestServerClass, nullptr);
  char caption[512] = {};
  if (server != nullptr) GetWindowTextA(server, caption, sizeof caption);
  return std::string(caption).find(part) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string command = argv[1];
  if (command == "server-caption" && argc == 3) {
    const std::string part = argv[2];
    return e2e::WaitFor([&] { return TestServerCaptionHas(part); }) ? 0 : 1;
  }
  HWND form = nullptr;
  e2e::WaitFor([&] { return (form = FindWindowA(server::kFormClass, nullptr)) != nullptr; });
  if (form == nullptr) return 2;
  HWND advice = GetDlgItem(form, server::kCommand1Id);
  HWND data = GetDlgItem(form, server::kText1Id);
  const auto adviceEnabled = [&] { return IsWindowEnabled(advice) != FALSE; };
  if (command == "advice-off") return e2e::WaitFor([&] { return !adviceEnabled(); }) ? 0 : 1;
  if (command != "press-advice" || argc != 3) return 64;
  for (int presses = std::atoi(argv[2]); presses > 0; --presses) {
    PostMessageA(advice, BM_CLICK, 0, 0);
    if (!e2e::WaitForQueue(data, e2e::kPatienceMs)) return 1;
  }
  return 0;
}
