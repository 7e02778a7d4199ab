#include "monitor/live_rings.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "dde/wine.h"

namespace monitor {
namespace {

using core::monitor::Mode;
using core::monitor::RingHeader;
using core::monitor::RingState;

enum SlotState : int { kEmpty = 0, kLive = 1, kRetiring = 2 };

struct Slot {
  std::atomic<int> state{kEmpty};
  std::atomic<int> users{0};
  HANDLE section = nullptr;
  void* view = nullptr;
  core::monitor::RingView ring;
  Mode mode = Mode::kTargeted;
  bool recordNothing = false;
};

Slot g_slots[core::monitor::kMonitorSlots];
std::atomic<std::uint64_t> g_nextScanMs{0};
std::atomic<bool> g_scanning{false};
std::atomic<bool> g_isMonitor{false};
bool g_underWine = false;

// Gone: the process cannot be opened, has ended, or is another that has
// its id now.  A wait of no time never blocks.
bool MonitorGone(const RingHeader& header) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, header.monitorPid);
  if (process == nullptr) return GetLastError() != ERROR_ACCESS_DENIED;
  FILETIME created{}, exited{}, kernel{}, user{};
  const bool same = GetProcessTimes(process, &created, &exited, &kernel, &user) &&
                    (std::uint64_t{created.dwHighDateTime} << 32 | created.dwLowDateTime) == header.monitorCreationTime;
  const bool ended = !same || WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

// The global hooks of a monitor that died: Wine keeps them (Windows
// removes them with their thread).  The first process to notice claims
// them, and only it removes them: once removed, their handles may be
// reused for another program's hooks.  The server removes any hook by its
// handle, an event hook too (`remove_hook`, server/hook.c).
void RemoveMonitorHooks(RingHeader& header) {
  if (!g_underWine) return;
  const std::uint64_t count = std::min<std::uint64_t>(
      std::atomic_ref<std::uint64_t>(header.monitorHookCount).exchange(0), core::monitor::kMonitorHookSlots);
  for (std::uint64_t i = 0; i < count; ++i) {
    if (header.monitorHooks[i] != 0) UnhookWindowsHookEx(reinterpret_cast<HHOOK>(static_cast<UINT_PTR>(header.monitorHooks[i])));
  }
}

void Unmap(Slot& slot) {
  UnmapViewOfFile(slot.view);
  CloseHandle(slot.section);
  slot.view = nullptr;
  slot.section = nullptr;
  slot.state.store(kEmpty);
}

void Open(std::uint32_t index, std::uint64_t nowMs) {
  char name[core::monitor::kRingNameBytes];
  core::monitor::RingName(index, name);
  HANDLE section = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name);
  if (section == nullptr) return;
  void* view = MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, core::monitor::kRingBytes);
  if (view == nullptr) {
    CloseHandle(section);
    return;
  }
  const core::monitor::RingView ring = core::monitor::ViewAt(view);
  RingHeader& header = *ring.header;
  const bool live = core::monitor::LayoutMatches(header) && header.state == static_cast<std::uint32_t>(RingState::kLive);
  const bool usable = live && core::monitor::HeartbeatFresh(header, nowMs);
  // A monitor that died before this process ever looked at its ring.
  if (live && !usable && MonitorGone(header)) RemoveMonitorHooks(header);
  if (usable && header.monitorPid == GetCurrentProcessId()) g_isMonitor.store(true);
  if (!usable || g_isMonitor.load()) {
    UnmapViewOfFile(view);
    CloseHandle(section);
    return;
  }
  Slot& slot = g_slots[index];
  slot.section = section;
  slot.view = view;
  slot.ring = ring;
  slot.mode = static_cast<Mode>(header.mode);
  slot.recordNothing = header.recordNothing != 0;
  slot.state.store(kLive);
}

void Scan(std::uint64_t nowMs) {
  for (std::uint32_t index = 0; index < core::monitor::kMonitorSlots; ++index) {
    Slot& slot = g_slots[index];
    if (slot.state.load() == kLive && !core::monitor::HeartbeatFresh(*slot.ring.header, nowMs)) {
      RingHeader& header = *slot.ring.header;
      const bool closed = header.state == static_cast<std::uint32_t>(RingState::kClosed);
      if (closed || MonitorGone(header)) {
        if (!closed) RemoveMonitorHooks(header);
        slot.state.store(kRetiring);
      }
    }
    // A writer announces itself before it looks at the state, so none
    // still writes once both say so.
    if (slot.state.load() == kRetiring && slot.users.load() == 0) Unmap(slot);
    if (slot.state.load() == kEmpty) Open(index, nowMs);
  }
}

}  // namespace

void StartRings() { g_underWine = dde::RunningUnderWine(); }

void RefreshRings(bool immediately) {
  const std::uint64_t now = GetTickCount64();
  if (!immediately && now < g_nextScanMs.load(std::memory_order_relaxed)) return;
  if (g_scanning.exchange(true)) return;
  g_nextScanMs.store(now + kRescanMs);
  Scan(now);
  g_scanning.store(false);
}

void RemoveMyBootstrap() {
  const std::uint64_t me = GetCurrentThreadId();
  for (std::uint32_t index = 0; index < core::monitor::kMonitorSlots; ++index) {
    const RingUse use = EnterRing(index, Mode::kTargeted);
    if (use.live) {
      for (RingHeader::Bootstrap& bootstrap : use.ring.header->bootstraps) {
        if (bootstrap.thread != me) continue;
        const std::uint64_t hook = std::atomic_ref<std::uint64_t>(bootstrap.hook).exchange(0);
        if (hook != 0) UnhookWindowsHookEx(reinterpret_cast<HHOOK>(static_cast<UINT_PTR>(hook)));
      }
    }
    LeaveRing(index);
  }
}

void BeMonitorProcess() { g_isMonitor.store(true); }

bool IsMonitorProcess() { return g_isMonitor.load(std::memory_order_relaxed); }

unsigned LiveRings() {
  unsigned live = 0;
  for (const Slot& slot : g_slots) live += slot.state.load() == kLive ? 1 : 0;
  return live;
}

bool AnyLiveRing(Mode mode) {
  for (const Slot& slot : g_slots) {
    if (slot.state.load() == kLive && slot.mode == mode) return true;
  }
  return false;
}

bool AnyRecordingRing(Mode mode) {
  for (const Slot& slot : g_slots) {
    if (slot.state.load() == kLive && slot.mode == mode && !slot.recordNothing) return true;
  }
  return false;
}

RingUse EnterRing(std::uint32_t index, Mode mode) {
  Slot& slot = g_slots[index];
  slot.users.fetch_add(1);
  if (slot.state.load() != kLive || slot.mode != mode) return {};
  return {slot.ring, true};
}

void LeaveRing(std::uint32_t index) { g_slots[index].users.fetch_sub(1); }

}  // namespace monitor
