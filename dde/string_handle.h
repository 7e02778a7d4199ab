#pragma once

#include "core/unique_handle.h"
#include "dde/ddeml.h"

namespace dde {

// A DDEML string handle, freed in the instance that made it.
struct StringHandleTraits {
  using Handle = HSZ;
  static constexpr Handle kNone = nullptr;
  DWORD instance = 0;
  void Free(Handle handle) const { DdeFreeStringHandle(instance, handle); }
};

// Owns one string handle.  reset() frees it, so callers that must free
// several handles in a given order call reset() in that order; the destructor
// only catches what an early return left behind.
class StringHandle : public core::UniqueHandle<StringHandleTraits> {
 public:
  StringHandle() = default;
  StringHandle(DWORD instance, const char* text)
      : UniqueHandle(DdeCreateStringHandleA(instance, text, kCodePage), StringHandleTraits{instance}) {}
};

}  // namespace dde
