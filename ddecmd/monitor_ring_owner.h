#pragma once
// The monitor's own ring: a named section in the first free slot, made
// ready (core/monitor_ring.h), beaten and read by the monitor alone.  On
// its way out it says so in the ring before it lets the section go.

#include <cstdint>
#include <memory>

#include "core/monitor_ring.h"
#include "ddecmd/owned_handle.h"

namespace ddecmd {

class MonitorRing {
 public:
  // None when every slot is taken or no section can be made.
  static std::unique_ptr<MonitorRing> Create(core::monitor::Mode mode, std::uint32_t dataLimit);
  ~MonitorRing();
  MonitorRing(const MonitorRing&) = delete;
  MonitorRing& operator=(const MonitorRing&) = delete;

  core::monitor::RingView view() const { return view_; }
  void GoLive();
  void Beat();
  // A hook the monitor set, for whoever finds the monitor dead to remove.
  void ListHook(std::uint64_t hook);
  // A bootstrap hook on a thread; false when the table is full.
  bool ListBootstrap(std::uint32_t thread, std::uint64_t hook);
  // Takes off the bootstrap hooks whose threads have not yet done so, as
  // long as each thread lives (a dead thread's hook went with it, and its
  // handle may be another hook's now).
  void EndBootstraps();

 private:
  MonitorRing(OwnedHandle section, void* base);
  OwnedHandle section_;
  void* base_;
  core::monitor::RingView view_;
};

}  // namespace ddecmd
