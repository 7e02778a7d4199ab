#pragma once
// What ddecmd monitor and the tests find in the hook DLL: its file name,
// which carries its version and bitness (a loaded DLL is never replaced in
// a running process, so a newer build must never meet an older copy under
// the same name), and the names of its exports.

#ifndef DDE_MONITOR_VERSION
#error "DDE_MONITOR_VERSION must be defined by the build"
#endif

namespace monitor {

#if defined(_WIN64)
inline constexpr char kHookDllName[] = "ddemonitor64-" DDE_MONITOR_VERSION ".dll";
#else
inline constexpr char kHookDllName[] = "ddemonitor32-" DDE_MONITOR_VERSION ".dll";
#endif

// Hook procedures.  Targeted mode: the window-creation event hook (a
// WINEVENTPROC, set by the monitor and by the 64-bit helper), and the
// GETMESSAGE hook the monitor sets on a thread that had DDE windows before
// it began; both only make the thread hook itself.  Global mode: the
// global GETMESSAGE and CALLWNDPROC hooks, which record.
inline constexpr char kCreateEventProc[] = "DdeMonitorCreateEventProc";
inline constexpr char kBootstrapProc[] = "DdeMonitorBootstrapProc";
inline constexpr char kGlobalGetMessageProc[] = "DdeMonitorGlobalGetMessageProc";
inline constexpr char kGlobalCallWndProc[] = "DdeMonitorGlobalCallWndProc";
// void __stdcall DdeMonitorIsMonitor(void): the calling process is part of
// a monitor (the 64-bit helper), where the hooks do nothing.
inline constexpr char kIsMonitor[] = "DdeMonitorIsMonitor";

// For the tests: in the calling process, the threads that hooked
// themselves, the calls of every hook procedure of the DLL so far and the
// rings written to now.
// void __stdcall DdeMonitorHookStats(unsigned* hookedThreads, unsigned long long* calls, unsigned* liveRings)
inline constexpr char kHookStats[] = "DdeMonitorHookStats";

}  // namespace monitor
