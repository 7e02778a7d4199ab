#include "ddecmd/monitor_hooks.h"

#include "monitor/dde_threads.h"
#include "monitor/hook_exports.h"

namespace ddecmd {
OwnedHook MonitorHooks::Hook(int type, const char* procName, DWORD thread) const {
  const auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module_, procName)));
  return OwnedHook(proc == nullptr ? nullptr : SetWindowsHookExA(type, proc, module_, thread));
}

bool MonitorHooks::AddGlobal(MonitorRing& ring, int type, const char* procName) {
  OwnedHook hook = Hook(type, procName, 0);
  if (!hook) return false;
  ring.ListHook(reinterpret_cast<UINT_PTR>(hook.get()));
  hooks_.push_back(std::move(hook));
  return true;
}

bool MonitorHooks::BootstrapDdeThreads(MonitorRing& ring) {
  for (HWND window : monitor::DdeWindowPerThread()) {
    // A thread that ended since is no failure.
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    OwnedHook hook = Hook(WH_GETMESSAGE, monitor::kBootstrapProc, thread);
    if (!hook) continue;
    if (!ring.ListBootstrap(thread, reinterpret_cast<UINT_PTR>(hook.get()))) break;  // hook goes with `hook`
    hook.release();
    ++threadsFound_;
    PostMessageA(window, WM_NULL, 0, 0);
  }
  return true;
}

std::unique_ptr<MonitorHooks> MonitorHooks::Set(MonitorRing& ring, bool global, std::string& why) {
  std::unique_ptr<MonitorHooks> hooks(new MonitorHooks);
  const std::string path = monitor::BesideThisProgram(monitor::kHookDllName);
  hooks->module_ = LoadLibraryA(path.c_str());
  if (hooks->module_ == nullptr) {
    why = "monitor needs " + std::string(monitor::kHookDllName) + " beside ddecmd.exe (error " +
          std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  const bool set = global ? hooks->AddGlobal(ring, WH_GETMESSAGE, monitor::kGlobalGetMessageProc) &&
                                hooks->AddGlobal(ring, WH_CALLWNDPROC, monitor::kGlobalCallWndProc)
                          : hooks->AddGlobal(ring, WH_CBT, monitor::kCbtProc) && hooks->BootstrapDdeThreads(ring);
  if (!set) {
    why = "monitor could not set its hooks (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  return hooks;
}

}  // namespace ddecmd
