#include "tests/e2e/monitor/hook_import_counter.h"

#include <atomic>
#include <cstring>

namespace e2e {
namespace {

std::atomic<long> g_allocations{0};
std::atomic<long> g_locks{0};
std::atomic<long> g_unlocks{0};

// The real function behind each stand-in, found in the DLL's own entry.
enum Import { kGlobalAlloc, kGlobalReAlloc, kLocalAlloc, kLocalReAlloc, kHeapAlloc, kHeapReAlloc,
              kMalloc, kCalloc, kRealloc, kGlobalLock, kGlobalUnlock, kImports };
std::atomic<void*> g_originals[kImports];

template <typename Function>
Function Real(Import import) {
  return reinterpret_cast<Function>(g_originals[import].load());
}

HGLOBAL WINAPI CountedGlobalAlloc(UINT flags, SIZE_T size) {
  ++g_allocations;
  return Real<HGLOBAL(WINAPI*)(UINT, SIZE_T)>(kGlobalAlloc)(flags, size);
}
HGLOBAL WINAPI CountedGlobalReAlloc(HGLOBAL block, SIZE_T size, UINT flags) {
  ++g_allocations;
  return Real<HGLOBAL(WINAPI*)(HGLOBAL, SIZE_T, UINT)>(kGlobalReAlloc)(block, size, flags);
}
HLOCAL WINAPI CountedLocalAlloc(UINT flags, SIZE_T size) {
  ++g_allocations;
  return Real<HLOCAL(WINAPI*)(UINT, SIZE_T)>(kLocalAlloc)(flags, size);
}
HLOCAL WINAPI CountedLocalReAlloc(HLOCAL block, SIZE_T size, UINT flags) {
  ++g_allocations;
  return Real<HLOCAL(WINAPI*)(HLOCAL, SIZE_T, UINT)>(kLocalReAlloc)(block, size, flags);
}
LPVOID WINAPI CountedHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
  ++g_allocations;
  return Real<LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T)>(kHeapAlloc)(heap, flags, size);
}
LPVOID WINAPI CountedHeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size) {
  ++g_allocations;
  return Real<LPVOID(WINAPI*)(HANDLE, DWORD, LPVOID, SIZE_T)>(kHeapReAlloc)(heap, flags, block, size);
}
void* __cdecl CountedMalloc(size_t size) {
  ++g_allocations;
  return Real<void*(__cdecl*)(size_t)>(kMalloc)(size);
}
void* __cdecl CountedCalloc(size_t count, size_t size) {
  ++g_allocations;
  return Real<void*(__cdecl*)(size_t, size_t)>(kCalloc)(count, size);
}
void* __cdecl CountedRealloc(void* block, size_t size) {
  ++g_allocations;
  return Real<void*(__cdecl*)(void*, size_t)>(kRealloc)(block, size);
}
LPVOID WINAPI CountedGlobalLock(HGLOBAL block) {
  LPVOID bytes = Real<LPVOID(WINAPI*)(HGLOBAL)>(kGlobalLock)(block);
  if (bytes != nullptr) ++g_locks;
  return bytes;
}
BOOL WINAPI CountedGlobalUnlock(HGLOBAL block) {
  ++g_unlocks;
  return Real<BOOL(WINAPI*)(HGLOBAL)>(kGlobalUnlock)(block);
}

struct StandIn {
  const char* name;
  Import import;
  void* counted;
};

const StandIn kStandIns[] = {
    {"GlobalAlloc", kGlobalAlloc, reinterpret_cast<void*>(&CountedGlobalAlloc)},
    {"GlobalReAlloc", kGlobalReAlloc, reinterpret_cast<void*>(&CountedGlobalReAlloc)},
    {"LocalAlloc", kLocalAlloc, reinterpret_cast<void*>(&CountedLocalAlloc)},
    {"LocalReAlloc", kLocalReAlloc, reinterpret_cast<void*>(&CountedLocalReAlloc)},
    {"HeapAlloc", kHeapAlloc, reinterpret_cast<void*>(&CountedHeapAlloc)},
    {"HeapReAlloc", kHeapReAlloc, reinterpret_cast<void*>(&CountedHeapReAlloc)},
    {"malloc", kMalloc, reinterpret_cast<void*>(&CountedMalloc)},
    {"calloc", kCalloc, reinterpret_cast<void*>(&CountedCalloc)},
    {"realloc", kRealloc, reinterpret_cast<void*>(&CountedRealloc)},
    {"GlobalLock", kGlobalLock, reinterpret_cast<void*>(&CountedGlobalLock)},
    {"GlobalUnlock", kGlobalUnlock, reinterpret_cast<void*>(&CountedGlobalUnlock)},
};

const StandIn* StandInFor(const char* name) {
  for (const StandIn& standIn : kStandIns) {
    if (std::strcmp(standIn.name, name) == 0) return &standIn;
  }
  return nullptr;
}

void Write(void** slot, void* value) {
  DWORD old = 0;
  VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
  reinterpret_cast<std::atomic<void*>*>(slot)->store(value);
  VirtualProtect(slot, sizeof(void*), old, &old);
}

}  // namespace

HookImportCounter::HookImportCounter(HMODULE dll) {
  g_allocations = g_locks = g_unlocks = 0;
  if (dll == nullptr) return;
  auto* base = reinterpret_cast<BYTE*>(dll);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return;
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); library->Name != 0;
       ++library) {
    const DWORD namesAt = library->OriginalFirstThunk != 0 ? library->OriginalFirstThunk : library->FirstThunk;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesAt);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      const char* name = reinterpret_cast<const char*>(byName->Name);
      const StandIn* standIn = StandInFor(name);
      if (standIn == nullptr) continue;
      auto** slot = reinterpret_cast<void**>(&slots->u1.Function);
      g_originals[standIn->import].store(*slot);
      patched_.push_back({slot, *slot});
      names_.push_back(name);
      Write(slot, standIn->counted);
    }
  }
}

HookImportCounter::~HookImportCounter() {
  for (const Patched& patched : patched_) Write(patched.slot, patched.original);
}

HookImportCounts HookImportCounter::Counts() const { return {g_allocations.load(), g_locks.load(), g_unlocks.load()}; }

}  // namespace e2e
