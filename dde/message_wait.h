#pragma once
// The one way our programs and tests wait while keeping their messages
// flowing: every message taken is dispatched as received DDE data is
// (dde::DispatchReceived), and the wait ends as soon as it should, never
// only once the queue is empty.

#include <windows.h>

#include <cstddef>
#include <functional>

namespace dde {

// Which messages the wait takes, and which arrivals wake it.  The default
// takes everything.
struct MessageFilter {
  HWND window = nullptr;
  UINT first = 0;
  UINT last = 0;
  DWORD wakeMask = QS_ALLINPUT;
};

struct WaitLimits {
  DWORD timeoutMs = INFINITE;  // INFINITE: no time limit
  HANDLE stop = nullptr;       // once signalled, the wait ends
  DWORD recheckMs = INFINITE;  // `done` is asked at least this often
  MessageFilter filter;
  std::size_t messageLimit = 0;  // done, too, after that many messages (0: no limit)
};

enum class WaitEnd { kDone, kStopped, kTimedOut };

// Dispatches the messages `limits.filter` takes until `done` holds, the stop
// handle is signalled or the time is up.  `done` and the stop are looked at
// before the first message and after each one, so a steady stream of
// messages never holds the end back.  An empty `done` never holds.
WaitEnd HandleMessagesUntil(const std::function<bool()>& done, const WaitLimits& limits);

// Handles messages for `ms` milliseconds; false when `stop` was signalled
// first.
bool PauseHandlingMessages(DWORD ms, HANDLE stop = nullptr);

}  // namespace dde
