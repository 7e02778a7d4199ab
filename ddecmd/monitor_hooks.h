#pragma once
// The hooks a monitor sets from its own process, all set, held and removed
// by one thread of their own that does nothing else but handle messages:
// on Windows a global hook is run for a process of the other bitness on
// the thread that set it, and that process waits meanwhile, so the thread
// must never be held up by the ring or the output.
//
// Targeted: a global in-context event hook on every window's creation
// (EVENT_OBJECT_CREATE), and a bootstrap hook on each thread that has DDE
// library windows already (woken with a WM_NULL, it makes that
// thread hook itself and takes itself off; the ring keeps those, see
// MonitorRing).  Global: the recording hooks on every thread.  The global
// hooks are listed in the ring, for whoever finds the monitor dead.
//
// The thread removes the global hooks as soon as `stop` is set (Ctrl+C),
// even while the rest of the monitor is still busy, and in any case when
// the object goes.  Whoever removes them first takes them off the ring's
// list, so they are removed once only.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/unique_handle.h"
#include "ddecmd/monitor_ring_owner.h"
#include "ddecmd/owned_handle.h"

namespace ddecmd {

using OwnedHook = core::UniqueHandle<core::FreedBy<HHOOK, &UnhookWindowsHookEx>>;
using OwnedEventHook = core::UniqueHandle<core::FreedBy<HWINEVENTHOOK, &UnhookWinEvent>>;

class MonitorHooks {
 public:
  // Once the thread has set every hook; none, with the reason in `why`,
  // when the DLL cannot be loaded, a hook cannot be set or the thread
  // cannot start.  `ring` and `stop` outlive the object.
  static std::unique_ptr<MonitorHooks> Set(MonitorRing& ring, bool global, HANDLE stop, std::string& why);
  // Ends the thread, which removes the hooks on its way out.
  ~MonitorHooks();
  MonitorHooks(const MonitorHooks&) = delete;
  MonitorHooks& operator=(const MonitorHooks&) = delete;

  // Threads found at start with DDE windows (targeted mode).
  std::size_t threadsFound() const { return threadsFound_; }

 private:
  MonitorHooks(MonitorRing& ring, bool global, HANDLE stop) : ring_(ring), global_(global), stop_(stop) {}
  static DWORD WINAPI Run(void* self);
  // On the thread.
  bool SetAll();
  OwnedHook Hook(int type, const char* procName, DWORD thread) const;
  bool AddGlobal(int type, const char* procName);
  bool AddCreationHook();
  void BootstrapDdeThreads();
  void HandleMessagesUntilEnd() const;
  void RemoveGlobalHooks();

  MonitorRing& ring_;
  const bool global_;
  const HANDLE stop_;
  HMODULE module_ = nullptr;  // stays loaded: Wine never unloads it from the others either
  std::vector<OwnedHook> hooks_;
  OwnedEventHook creations_;
  std::size_t threadsFound_ = 0;
  bool set_ = false;
  std::string why_;
  OwnedHandle ready_;
  OwnedHandle quit_;
  OwnedHandle thread_;
};

}  // namespace ddecmd
