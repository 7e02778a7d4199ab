#pragma once
// The 64-bit helper of a 32-bit `ddecmd monitor` on a 64-bit system: it
// sets the 64-bit DLL's targeted-mode hooks, which write to the monitor's
// ring, and ends them when the monitor ends or dies, or Ctrl+C reaches
// the monitor.  Its command line is four inherited handle values, in
// decimal: the monitor's process, an event the monitor sets to stop it, an
// event it sets once its hooks are set, and the monitor's Ctrl+C event
// (set while the monitor may still be busy ending).

#ifndef DDE_MONITOR_VERSION
#error "DDE_MONITOR_VERSION must be defined by the build"
#endif

namespace monitor {

inline constexpr char kHelper64Name[] = "ddemonitor64-helper-" DDE_MONITOR_VERSION ".exe";

}  // namespace monitor
