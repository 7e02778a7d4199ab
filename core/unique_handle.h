#pragma once
// One owner for every kind of handle: `Traits` says what "none" is and how a
// handle is freed, and may carry what freeing needs (a DDE instance).  An
// owner is moved, never copied; code that only looks takes the raw handle.

#include <utility>

namespace core {

// The traits of a handle freed by one call that takes the handle alone.
template <typename HandleType, auto FreeFunction>
struct FreedBy {
  using Handle = HandleType;
  static constexpr Handle kNone{};
  static void Free(Handle handle) { FreeFunction(handle); }
};

template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle, Traits traits = Traits{}) : traits_(traits), handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept
      : traits_(other.traits_), handle_(std::exchange(other.handle_, Traits::kNone)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      reset();
      traits_ = other.traits_;
      handle_ = std::exchange(other.handle_, Traits::kNone);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::kNone; }

  // Frees the handle now; code with an order of frees calls this in order.
  void reset() {
    if (handle_ != Traits::kNone) traits_.Free(std::exchange(handle_, Traits::kNone));
  }
  void reset(Handle handle) {
    reset();
    handle_ = handle;
  }
  // Hands the handle over; this owner is empty afterwards.
  Handle release() { return std::exchange(handle_, Traits::kNone); }
  // For the out parameter of a call that makes a handle.  The owner must be
  // empty: what it held is freed first.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  [[no_unique_address]] Traits traits_{};
  Handle handle_ = Traits::kNone;
};

}  // namespace core
