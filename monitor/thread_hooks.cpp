#include "monitor/thread_hooks.h"

#include <atomic>

namespace monitor {
namespace {

struct Entry {
  std::atomic<DWORD> thread{0};
  HHOOK getMessage = nullptr;
  HHOOK callWnd = nullptr;
};

// More threads than this take part in DDE in no program we know of; the
// ones beyond it go unwatched.
constexpr unsigned kMostThreads = 1024;
Entry g_entries[kMostThreads];
DWORD g_tlsIndex = TLS_OUT_OF_INDEXES;
std::atomic<unsigned> g_hooked{0};

Entry* MyEntry() {
  return g_tlsIndex == TLS_OUT_OF_INDEXES ? nullptr : static_cast<Entry*>(TlsGetValue(g_tlsIndex));
}

}  // namespace

bool StartThreadHooks() {
  g_tlsIndex = TlsAlloc();
  return g_tlsIndex != TLS_OUT_OF_INDEXES;
}

void ForgetThisThread() {
  Entry* entry = MyEntry();
  if (entry == nullptr) return;
  if (entry->getMessage != nullptr || entry->callWnd != nullptr) g_hooked.fetch_sub(1);
  entry->getMessage = entry->callWnd = nullptr;
  TlsSetValue(g_tlsIndex, nullptr);
  entry->thread.store(0);
}

bool ThisThreadHooked() { return MyEntry() != nullptr; }

void HookThisThread(HINSTANCE module, HOOKPROC getMessage, HOOKPROC callWnd) {
  if (g_tlsIndex == TLS_OUT_OF_INDEXES || MyEntry() != nullptr) return;
  const DWORD me = GetCurrentThreadId();
  for (Entry& entry : g_entries) {
    DWORD free = 0;
    if (!entry.thread.compare_exchange_strong(free, me)) continue;
    entry.getMessage = SetWindowsHookExA(WH_GETMESSAGE, getMessage, module, me);
    entry.callWnd = SetWindowsHookExA(WH_CALLWNDPROC, callWnd, module, me);
    TlsSetValue(g_tlsIndex, &entry);
    if (entry.getMessage != nullptr || entry.callWnd != nullptr) g_hooked.fetch_add(1);
    return;
  }
}

void UnhookThisThread() {
  Entry* entry = MyEntry();
  if (entry == nullptr) return;
  if (entry->getMessage != nullptr) UnhookWindowsHookEx(entry->getMessage);
  if (entry->callWnd != nullptr) UnhookWindowsHookEx(entry->callWnd);
  ForgetThisThread();
}

unsigned HookedThreads() { return g_hooked.load(); }

}  // namespace monitor
