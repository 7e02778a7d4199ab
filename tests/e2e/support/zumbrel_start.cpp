#include "tests/e2e/support/zumbrel_start.h"

#include "server/server_ids.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {

HWND StartZumbrel(Process& process, const std::string& path) {
  process = Process::Start(path);
  if (!process) return nullptr;
  HWND form = WaitForTopWindow(process.id(), server::kFormClass);
  if (form == nullptr) return nullptr;
  return WaitFor([&] { return IsWindowVisible(form) && IsIconic(form); }) ? form : nullptr;
}

}  // namespace e2e
