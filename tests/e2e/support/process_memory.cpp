#include "tests/e2e/support/process_memory.h"

#include <psapi.h>

namespace e2e {

ProcessMemory MemoryOf(DWORD processId) {
  ProcessMemory memory;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) return memory;
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
    // The same figure on Windows; Wine fills in only the second.
    const SIZE_T committed = counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
    memory.privateBytes = static_cast<std::ptrdiff_t>(committed);
  }
  memory.userObjects = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
  memory.gdiObjects = static_cast<long>(GetGuiResources(process, GR_GDIOBJECTS));
  CloseHandle(process);
  return memory;
}

ProcessMemory operator-(const ProcessMemory& after, const ProcessMemory& before) {
  return {after.privateBytes - before.privateBytes, after.userObjects - before.userObjects,
          after.gdiObjects - before.gdiObjects};
}

}  // namespace e2e
