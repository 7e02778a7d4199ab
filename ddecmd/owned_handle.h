#pragma once
// Owners of the kernel and DDEML handles ddecmd makes.

#include "core/unique_handle.h"
#include "dde/ddeml.h"
#include "dde/owners.h"

namespace ddecmd {

// A kernel handle; INVALID_HANDLE_VALUE and null both mean none.
class OwnedHandle : public core::UniqueHandle<core::FreedBy<HANDLE, &CloseHandle>> {
 public:
  explicit OwnedHandle(HANDLE handle = nullptr)
      : UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
};

// For instances that make transactions only and want no callbacks.
inline HDDEDATA CALLBACK IgnoreCallbacks(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return dde::kNoResult;
}

// A DDEML client instance; 0 when DdeInitializeA failed (error() says why).
class Instance {
 public:
  explicit Instance(PFNCALLBACK callback = &IgnoreCallbacks) {
    error_ = LOWORD(DdeInitializeA(id_.put(), callback, dde::kClientInitFlags, 0));
    if (error_ != DMLERR_NO_ERROR) id_.release();
  }
  DWORD get() const { return id_.get(); }
  UINT error() const { return error_; }
  // Left to the end of the process, unended: for a shut-down out of time.
  void Abandon() { id_.release(); }

 private:
  dde::Instance id_;
  UINT error_ = DMLERR_NO_ERROR;
};

// A client conversation, ended with DdeDisconnect.
using Conversation = dde::Conversation;

}  // namespace ddecmd
