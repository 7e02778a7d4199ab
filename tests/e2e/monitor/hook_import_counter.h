#pragma once
// Counts what the hook DLL loaded in this process asks of the system's
// allocators and of GlobalLock and GlobalUnlock while its hooks run here:
// its import entries of those functions point at counting stand-ins while
// the counter lives, and are put back when it goes.  One at a time.

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct HookImportCounts {
  long allocations = 0;  // C runtime, heap, local and global allocations
  long locks = 0;        // GlobalLock calls that locked
  long unlocks = 0;      // GlobalUnlock calls
};

class HookImportCounter {
 public:
  explicit HookImportCounter(HMODULE dll);
  ~HookImportCounter();
  HookImportCounter(const HookImportCounter&) = delete;
  HookImportCounter& operator=(const HookImportCounter&) = delete;

  // The imports found and counted, by name: GlobalLock and GlobalUnlock
  // at least, when the DLL reads blocks at all.
  const std::vector<std::string>& counted() const { return names_; }
  HookImportCounts Counts() const;

 private:
  struct Patched {
    void** slot;
    void* original;
  };
  std::vector<Patched> patched_;
  std::vector<std::string> names_;
};

}  // namespace e2e
