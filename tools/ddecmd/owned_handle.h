#pragma once
// Owners of the kernel and DDEML handles ddecmd makes.

#include <utility>

#include "dde/ddeml.h"

namespace ddecmd {

// A kernel handle; INVALID_HANDLE_VALUE and null both mean none.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~OwnedHandle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HANDLE handle_;
};

// For instances that make transactions only and want no callbacks.
inline HDDEDATA CALLBACK IgnoreCallbacks(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return dde::kNoResult;
}

// A DDEML client instance; 0 when DdeInitializeA failed (error() says why).
class Instance {
 public:
  explicit Instance(PFNCALLBACK callback = &IgnoreCallbacks) {
    error_ = LOWORD(DdeInitializeA(&id_, callback, dde::kClientInitFlags, 0));
    if (error_ != DMLERR_NO_ERROR) id_ = 0;
  }
  ~Instance() {
    if (id_ != 0) DdeUninitialize(id_);
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  DWORD get() const { return id_; }
  UINT error() const { return error_; }

 private:
  DWORD id_ = 0;
  UINT error_ = DMLERR_NO_ERROR;
};

// A client conversation, ended with DdeDisconnect.
class Conversation {
 public:
  explicit Conversation(HCONV handle = nullptr) : handle_(handle) {}
  ~Conversation() { reset(); }
  Conversation(Conversation&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Conversation& operator=(Conversation&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;
  HCONV get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset() {
    if (handle_ != nullptr) DdeDisconnect(std::exchange(handle_, nullptr));
  }

 private:
  HCONV handle_;
};

}  // namespace ddecmd
