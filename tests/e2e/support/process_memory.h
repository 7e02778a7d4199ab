#pragma once
// What another process holds: private bytes and its window-system objects.

#include <windows.h>

#include <cstddef>

namespace e2e {

struct ProcessMemory {
  std::ptrdiff_t privateBytes = 0;
  long userObjects = 0;
  long gdiObjects = 0;
};

// All zero when the process cannot be asked.  Wine counts no window-system
// objects (always 0).
ProcessMemory MemoryOf(DWORD processId);

ProcessMemory operator-(const ProcessMemory& after, const ProcessMemory& before);

}  // namespace e2e
