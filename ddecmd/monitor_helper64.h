#pragma once
// A 32-bit monitor's 64-bit side: on a 64-bit system, the 64-bit helper
// beside ddecmd.exe (monitor/helper64.h), started once the monitor's own
// hooks are set and stopped, then waited for, when it ends.  Without the
// helper on a 64-bit system, one line on standard error says so; on a
// 32-bit system there is nothing to start.  The helper ends by itself,
// its hooks with it, once `ctrlC` is set, even while the monitor is still
// busy ending.

#include <windows.h>

#include <memory>

#include "ddecmd/owned_handle.h"

namespace ddecmd {

class Helper64 {
 public:
  // None when there is no 64-bit side to watch or it could not start.
  static std::unique_ptr<Helper64> Start(bool global, HANDLE ctrlC);
  ~Helper64();
  Helper64(const Helper64&) = delete;
  Helper64& operator=(const Helper64&) = delete;

 private:
  Helper64() = default;
  OwnedHandle stop_;
  OwnedHandle process_;
};

}  // namespace ddecmd
