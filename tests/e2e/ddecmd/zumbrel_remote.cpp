// Presses Zumbrel's "Advice" for a shell test, as a user would:
//   zumbrel_remote.exe press-advice N   N presses, each handled before the
//                                       next
//   zumbrel_remote.exe advice-off       exits 0 once "Advice" is disabled
// Exits 1 when that does not happen within the tests' patience, 2 when no
// Zumbrel runs, 64 on other arguments.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "server/server_ids.h"
#include "tests/e2e/support/window_probe.h"

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string command = argv[1];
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
