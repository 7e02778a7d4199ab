#pragma once

#include <utility>

#include "dde/ddeml.h"

namespace dde {

// Owns one DDEML string handle.  reset() frees it, so callers that must free
// several handles in a given order call reset() in that order; the destructor
// only catches what an early return left behind.
class StringHandle {
 public:
  StringHandle() = default;
  StringHandle(DWORD instance, const char* text)
      : instance_(instance), handle_(DdeCreateStringHandleA(instance, text, kCodePage)) {}
  ~StringHandle() { reset(); }

  StringHandle(StringHandle&& other) noexcept
      : instance_(other.instance_), handle_(std::exchange(other.handle_, nullptr)) {}
  StringHandle& operator=(StringHandle&& other) noexcept {
    if (this != &other) {
      reset();
      instance_ = other.instance_;
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  StringHandle(const StringHandle&) = delete;
  StringHandle& operator=(const StringHandle&) = delete;

  HSZ get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  void reset() {
    if (handle_ != nullptr) DdeFreeStringHandle(instance_, std::exchange(handle_, nullptr));
  }

 private:
  DWORD instance_ = 0;
  HSZ handle_ = nullptr;
};

}  // namespace dde
