#pragma once
// The hooks a monitor sets from its own process.  Targeted: the global
// CBT hook, and a bootstrap hook on each thread that has DDE library
// windows already (woken with a WM_NULL, it makes that thread hook itself
// and takes itself off; the ring keeps those, see MonitorRing).  Global:
// the recording hooks on every thread.  The global hooks are listed in the
// ring, for whoever finds the monitor dead, and removed when it ends.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/unique_handle.h"
#include "ddecmd/monitor_ring_owner.h"

namespace ddecmd {

using OwnedHook = core::UniqueHandle<core::FreedBy<HHOOK, &UnhookWindowsHookEx>>;

class MonitorHooks {
 public:
  // None, with the reason in `why`, when the DLL cannot be loaded or a
  // hook cannot be set.
  static std::unique_ptr<MonitorHooks> Set(MonitorRing& ring, bool global, std::string& why);
  // Threads found at start with DDE windows (targeted mode).
  std::size_t threadsFound() const { return threadsFound_; }

 private:
  MonitorHooks() = default;
  OwnedHook Hook(int type, const char* procName, DWORD thread) const;
  bool AddGlobal(MonitorRing& ring, int type, const char* procName);
  bool BootstrapDdeThreads(MonitorRing& ring);

  HMODULE module_ = nullptr;  // stays loaded: Wine never unloads it from the others either
  std::vector<OwnedHook> hooks_;
  std::size_t threadsFound_ = 0;
};

}  // namespace ddecmd
