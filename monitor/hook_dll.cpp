// The hook DLL of `ddecmd monitor`: loaded by the system into every
// process whose threads its hooks reach, it writes each DDE message that
// thread receives into every live monitor's ring.  It never waits on
// anything and allocates nothing while a hook runs.

#include <windows.h>
#include <dde.h>

#include <atomic>
#include <string_view>

#include "core/display_timing.h"
#include "core/monitor_layout.h"
#include "monitor/live_rings.h"
#include "monitor/message_capture.h"
#include "monitor/thread_hooks.h"

#define HOOK_EXPORT extern "C" __declspec(dllexport)

namespace {

using core::monitor::Mode;

HINSTANCE g_module = nullptr;
std::atomic<std::uint64_t> g_calls{0};

bool IsDdeMessage(UINT message) {
  return message >= core::kDdeFirstMessage && message <= core::kDdeLastMessage;
}

// What a hook does first: counts itself, and returns at once in a monitor.
bool Entered() {
  g_calls.fetch_add(1, std::memory_order_relaxed);
  monitor::RefreshRings();
  return !monitor::IsMonitorProcess();
}

void RecordPosted(int code, WPARAM removal, LPARAM lParam, Mode mode) {
  // A peek that leaves the message gets a fresh copy of its data each time.
  if (code != HC_ACTION || removal != PM_REMOVE || !monitor::AnyRecordingRing(mode)) return;
  const MSG& message = *reinterpret_cast<const MSG*>(lParam);
  if (IsDdeMessage(message.message)) monitor::Capture(message).WriteTo(mode);
}

void RecordSent(int code, LPARAM lParam, Mode mode) {
  if (code != HC_ACTION || !monitor::AnyRecordingRing(mode)) return;
  const CWPSTRUCT& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (message.message == WM_DDE_INITIATE || message.message == WM_DDE_ACK) monitor::Capture(message).WriteTo(mode);
}

LRESULT CALLBACK ThreadGetMessageProc(int code, WPARAM wParam, LPARAM lParam) {
  if (Entered()) {
    if (!monitor::AnyLiveRing(Mode::kTargeted)) {
      monitor::UnhookThisThread();
    } else {
      RecordPosted(code, wParam, lParam, Mode::kTargeted);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ThreadCallWndProc(int code, WPARAM wParam, LPARAM lParam) {
  if (Entered()) {
    if (!monitor::AnyLiveRing(Mode::kTargeted)) {
      monitor::UnhookThisThread();
    } else {
      RecordSent(code, lParam, Mode::kTargeted);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void HookThisThreadWhileTargeted() {
  if (monitor::ThisThreadHooked()) return;
  // A monitor begun since the last look: this thread must not wait for
  // the next one to be seen.
  if (!monitor::AnyLiveRing(Mode::kTargeted)) monitor::RefreshRings(true);
  if (monitor::AnyLiveRing(Mode::kTargeted)) monitor::HookThisThread(g_module, ThreadGetMessageProc, ThreadCallWndProc);
}

bool IsDdeLibraryWindow(HWND window) {
  char name[64];
  const int length = GetClassNameA(window, name, sizeof(name));
  return length > 0 && core::IsDdeLibraryClass(std::string_view(name, static_cast<std::size_t>(length)));
}

}  // namespace

// Runs once in a thread found at start: it hooks itself and takes this
// hook off, while it is certainly still its own.
HOOK_EXPORT LRESULT CALLBACK DdeMonitorBootstrapProc(int code, WPARAM wParam, LPARAM lParam) {
  g_calls.fetch_add(1, std::memory_order_relaxed);
  monitor::RefreshRings(true);
  if (!monitor::IsMonitorProcess()) {
    HookThisThreadWhileTargeted();
    monitor::RemoveMyBootstrap();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Every window creation of every program passes here in targeted mode,
// from the monitor's hook and the 64-bit helper's: see WINE.md on hooks of
// both bitnesses.
HOOK_EXPORT void CALLBACK DdeMonitorCreateEventProc(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG,
                                                    DWORD, DWORD) {
  if (event == EVENT_OBJECT_CREATE && object == OBJID_WINDOW && !monitor::ThisThreadHooked() && Entered() &&
      IsDdeLibraryWindow(window))
    HookThisThreadWhileTargeted();
}

HOOK_EXPORT void WINAPI DdeMonitorIsMonitor() { monitor::BeMonitorProcess(); }

HOOK_EXPORT LRESULT CALLBACK DdeMonitorGlobalGetMessageProc(int code, WPARAM wParam, LPARAM lParam) {
  if (Entered()) RecordPosted(code, wParam, lParam, Mode::kGlobal);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

HOOK_EXPORT LRESULT CALLBACK DdeMonitorGlobalCallWndProc(int code, WPARAM wParam, LPARAM lParam) {
  if (Entered()) RecordSent(code, lParam, Mode::kGlobal);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

HOOK_EXPORT void WINAPI DdeMonitorHookStats(unsigned* hookedThreads, unsigned long long* calls, unsigned* liveRings) {
  if (hookedThreads != nullptr) *hookedThreads = monitor::HookedThreads();
  if (calls != nullptr) *calls = g_calls.load();
  if (liveRings != nullptr) *liveRings = monitor::LiveRings();
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_module = module;
      monitor::RememberProgramName();
      monitor::StartRings();
      return monitor::StartThreadHooks() ? TRUE : FALSE;
    case DLL_THREAD_DETACH:
      monitor::ForgetThisThread();
      break;
    default:
      break;
  }
  return TRUE;
}
