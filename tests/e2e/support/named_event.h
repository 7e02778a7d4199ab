#pragma once
// A manual-reset event that several test processes find by name, for
// "ready" and "go" signals between a test and the programs it starts.
// Header only, so helper programs that link nothing of the tests use it too.

#include <windows.h>

#include <string>
#include <utility>

namespace e2e {

class NamedEvent {
 public:
  NamedEvent() = default;
  // Opens the event of that name, creating it (not set) when none exists.
  explicit NamedEvent(const std::string& name) : handle_(CreateEventA(nullptr, TRUE, FALSE, name.c_str())) {}
  ~NamedEvent() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  NamedEvent(NamedEvent&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  NamedEvent& operator=(NamedEvent&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  void Set() const { SetEvent(handle_); }
  void Reset() const { ResetEvent(handle_); }
  bool IsSet() const { return handle_ != nullptr && WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0; }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace e2e
