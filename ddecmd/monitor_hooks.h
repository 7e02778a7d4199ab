#pragma once
// The hooks a monitor sets from its own process, each listed in its ring,
// all removed when it ends.  Targeted: the global CBT hook, and a
// bootstrap hook on each thread that has DDE library windows already
// (woken with a WM_NULL, it makes that thread hook itself).  Global: the
// recording hooks on every thread.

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
  bool Add(MonitorRing& ring, int type, const char* procName, DWORD thread);
  bool BootstrapDdeThreads(MonitorRing& ring);

  HMODULE module_ = nullptr;  // stays loaded: Wine never unloads it from the others either
  std::vector<OwnedHook> hooks_;
  std::size_t threadsFound_ = 0;
};

}  // namespace ddecmd
