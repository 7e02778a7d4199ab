// The 64-bit helper (see helper64.h).  Its only thread handles messages
// and waits: a hook set from it never waits on anything else.

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "core/unique_handle.h"
#include "monitor/dde_threads.h"
#include "monitor/helper64.h"
#include "monitor/hook_exports.h"

namespace {

using OwnedHandle = core::UniqueHandle<core::FreedBy<HANDLE, &CloseHandle>>;
using OwnedHook = core::UniqueHandle<core::FreedBy<HHOOK, &UnhookWindowsHookEx>>;
using OwnedEventHook = core::UniqueHandle<core::FreedBy<HWINEVENTHOOK, &UnhookWinEvent>>;

// As long as the monitor's own threads found at start take to answer.
constexpr DWORD kSettleMs = 1000;

enum Status : int { kEnded = 0, kBadArguments = 2, kNoDll = 3, kNoHook = 4 };

HANDLE HandleArgument(const char* text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return end != text && *end == '\0' ? reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(value)) : nullptr;
}

template <typename Proc>
Proc Export(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Each thread found with DDE windows hooks itself once woken; its
// bootstrap hook is taken off once they all had the time.
std::vector<OwnedHook> BootstrapDdeThreads(HMODULE module) {
  std::vector<OwnedHook> hooks;
  const auto proc = Export<HOOKPROC>(module, monitor::kBootstrapProc);
  for (HWND window : monitor::DdeWindowPerThread()) {
    OwnedHook hook(SetWindowsHookExA(WH_GETMESSAGE, proc, module, GetWindowThreadProcessId(window, nullptr)));
    if (!hook) continue;
    hooks.push_back(std::move(hook));
    PostMessageA(window, WM_NULL, 0, 0);
  }
  return hooks;
}

// Until the monitor stops it, ends or is asked to end, handling this
// thread's messages.
void Serve(HANDLE monitorProcess, HANDLE stop, HANDLE ctrlC, std::vector<OwnedHook>& bootstraps) {
  const HANDLE waits[] = {monitorProcess, stop, ctrlC};
  const ULONGLONG settled = GetTickCount64() + kSettleMs;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const DWORD timeout = bootstraps.empty() ? INFINITE : static_cast<DWORD>(now < settled ? settled - now : 0);
    const DWORD woken = MsgWaitForMultipleObjects(3, waits, FALSE, timeout, QS_ALLINPUT);
    if (woken < WAIT_OBJECT_0 + 3 || woken == WAIT_FAILED) return;
    if (woken == WAIT_TIMEOUT) bootstraps.clear();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return kBadArguments;
  const OwnedHandle monitorProcess(HandleArgument(argv[1]));
  const OwnedHandle stop(HandleArgument(argv[2]));
  const OwnedHandle ready(HandleArgument(argv[3]));
  const OwnedHandle ctrlC(HandleArgument(argv[4]));
  if (!monitorProcess || !stop || !ready || !ctrlC) return kBadArguments;
  // Stays loaded: Wine never unloads it from the others either.
  const HMODULE module = LoadLibraryA(monitor::BesideThisProgram(monitor::kHookDllName).c_str());
  if (module == nullptr) return kNoDll;
  const auto isMonitor = Export<void(WINAPI*)()>(module, monitor::kIsMonitor);
  const auto created = Export<WINEVENTPROC>(module, monitor::kCreateEventProc);
  if (isMonitor == nullptr || created == nullptr) return kNoDll;
  isMonitor();
  const OwnedEventHook creations(SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, module, created, 0, 0,
                                                 WINEVENT_INCONTEXT | WINEVENT_SKIPOWNPROCESS));
  if (!creations) return kNoHook;
  std::vector<OwnedHook> bootstraps = BootstrapDdeThreads(module);
  SetEvent(ready.get());
  Serve(monitorProcess.get(), stop.get(), ctrlC.get(), bootstraps);
  return kEnded;
}
