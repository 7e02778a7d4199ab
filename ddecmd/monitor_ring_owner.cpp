#include "ddecmd/monitor_ring_owner.h"

#include <windows.h>

#include <atomic>

namespace ddecmd {
namespace {

using core::monitor::RingState;

void SetState(core::monitor::RingHeader& header, RingState state) {
  std::atomic_ref<std::uint32_t>(header.state).store(static_cast<std::uint32_t>(state), std::memory_order_release);
}

}  // namespace

std::unique_ptr<MonitorRing> MonitorRing::Create(core::monitor::Mode mode, std::uint32_t dataLimit) {
  constexpr std::uint64_t kBytes = core::monitor::kRingBytes;
  for (std::uint32_t slot = 0; slot < core::monitor::kMonitorSlots; ++slot) {
    char name[core::monitor::kRingNameBytes];
    core::monitor::RingName(slot, name);
    OwnedHandle section(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                           static_cast<DWORD>(kBytes >> 32), static_cast<DWORD>(kBytes), name));
    if (!section) return nullptr;
    // Another monitor's, or a dead one's still mapped by the hooks.
    if (GetLastError() == ERROR_ALREADY_EXISTS) continue;
    void* base = MapViewOfFile(section.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, kBytes);
    if (base == nullptr) return nullptr;
    std::unique_ptr<MonitorRing> ring(new MonitorRing(std::move(section), base));
    core::monitor::InitializeRing(ring->view_, GetCurrentProcessId(), mode, dataLimit, GetTickCount64());
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    ring->view_.header->monitorCreationTime = std::uint64_t{created.dwHighDateTime} << 32 | created.dwLowDateTime;
    return ring;
  }
  return nullptr;
}

MonitorRing::MonitorRing(OwnedHandle section, void* base)
    : section_(std::move(section)), base_(base), view_(core::monitor::ViewAt(base)) {}

MonitorRing::~MonitorRing() {
  EndBootstraps();
  SetState(*view_.header, RingState::kClosed);
  UnmapViewOfFile(base_);
}

void MonitorRing::GoLive() { SetState(*view_.header, RingState::kLive); }

void MonitorRing::Beat() {
  std::atomic_ref<std::uint64_t>(view_.header->heartbeatMs).store(GetTickCount64(), std::memory_order_release);
}

void MonitorRing::ListHook(std::uint64_t hook) {
  core::monitor::RingHeader& header = *view_.header;
  const std::uint64_t count = header.monitorHookCount;
  if (count >= core::monitor::kMonitorHookSlots) return;
  header.monitorHooks[count] = hook;
  std::atomic_ref<std::uint64_t>(header.monitorHookCount).store(count + 1, std::memory_order_release);
}

}  // namespace ddecmd

namespace ddecmd {

bool MonitorRing::ListBootstrap(std::uint32_t thread, std::uint64_t hook) {
  for (core::monitor::RingHeader::Bootstrap& bootstrap : view_.header->bootstraps) {
    if (bootstrap.thread != 0) continue;
    bootstrap.thread = thread;
    std::atomic_ref<std::uint64_t>(bootstrap.hook).store(hook, std::memory_order_release);
    return true;
  }
  return false;
}

void MonitorRing::EndBootstraps() {
  for (core::monitor::RingHeader::Bootstrap& bootstrap : view_.header->bootstraps) {
    if (bootstrap.thread == 0) continue;
    OwnedHandle thread(OpenThread(SYNCHRONIZE, FALSE, static_cast<DWORD>(bootstrap.thread)));
    const bool alive = thread && WaitForSingleObject(thread.get(), 0) == WAIT_TIMEOUT;
    const std::uint64_t hook = std::atomic_ref<std::uint64_t>(bootstrap.hook).exchange(0);
    if (hook != 0 && alive) UnhookWindowsHookEx(reinterpret_cast<HHOOK>(static_cast<UINT_PTR>(hook)));
  }
}

}  // namespace ddecmd
