#pragma once

#include <windows.h>

#include "core/unique_handle.h"

namespace server {

// A named mutex that only one copy of the server holds.  The probe for a
// serving copy cannot tell alone: copies started at the same moment all
// probe before any of them has registered its name, and then all serve.
class SingleCopyGuard {
 public:
  // False when another copy holds the guard.  When the mutex cannot be made
  // at all, the probe is left to decide alone, as it did before.
  bool Acquire();
  void Release();

 private:
  core::UniqueHandle<core::FreedBy<HANDLE, &CloseHandle>> mutex_;
};

}  // namespace server
