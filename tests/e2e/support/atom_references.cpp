#include "tests/e2e/support/atom_references.h"

#include <windows.h>

#include <cstdint>

namespace e2e {
namespace {

// ntdll's atom query, which is the only interface that reports the count.
struct AtomBasicInformation {
  USHORT referenceCount;
  USHORT pinned;
  USHORT nameLength;
  WCHAR name[256];
};
constexpr int kAtomBasicInformation = 0;
using QueryAtomFunction = LONG(WINAPI*)(ATOM, int, void*, ULONG, ULONG*);

QueryAtomFunction QueryAtom() {
  static const auto query = reinterpret_cast<QueryAtomFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationAtom")));
  return query;
}

}  // namespace

int GlobalAtomReferences(const char* name) {
  const ATOM atom = GlobalFindAtomA(name);
  if (atom == 0) return 0;
  const QueryAtomFunction query = QueryAtom();
  if (query == nullptr) return -1;
  AtomBasicInformation info{};
  ULONG length = 0;
  if (query(atom, kAtomBasicInformation, &info, sizeof(info), &length) < 0) return -1;
  return info.referenceCount;
}

}  // namespace e2e
