#include "server/single_copy_guard.h"

#include <string>

#include "core/contract.h"

namespace server {

bool SingleCopyGuard::Acquire() {
  Release();
  const std::string name = "Zumbrel single copy of " + std::string(core::kServiceName);
  mutex_.reset(CreateMutexA(nullptr, FALSE, name.c_str()));
  if (mutex_ && GetLastError() == ERROR_ALREADY_EXISTS) {
    // Not ours to keep: holding it would refuse copies started after the
    // serving one has ended.
    Release();
    return false;
  }
  return true;
}

void SingleCopyGuard::Release() { mutex_.reset(); }

}  // namespace server
