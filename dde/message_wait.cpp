#include "dde/message_wait.h"

#include <algorithm>

#include "dde/client_data_repair.h"

namespace dde {
namespace {

bool Signalled(HANDLE handle) { return handle != nullptr && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }

}  // namespace

WaitEnd HandleMessagesUntil(const std::function<bool()>& done, const WaitLimits& limits) {
  const DWORD start = GetTickCount();
  const MessageFilter& filter = limits.filter;
  std::size_t dispatched = 0;
  for (;;) {
    if ((done && done()) || (limits.messageLimit != 0 && dispatched >= limits.messageLimit)) return WaitEnd::kDone;
    if (Signalled(limits.stop)) return WaitEnd::kStopped;
    const DWORD elapsed = GetTickCount() - start;
    if (limits.timeoutMs != INFINITE && elapsed >= limits.timeoutMs) return WaitEnd::kTimedOut;
    MSG message;
    if (PeekMessageA(&message, filter.window, filter.first, filter.last, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchReceived(message);
      ++dispatched;
      continue;
    }
    const DWORD left = limits.timeoutMs == INFINITE ? INFINITE : limits.timeoutMs - elapsed;
    HANDLE stop = limits.stop;
    MsgWaitForMultipleObjects(stop != nullptr ? 1 : 0, &stop, FALSE, std::min(left, limits.recheckMs),
                              filter.wakeMask);
  }
}

bool PauseHandlingMessages(DWORD ms, HANDLE stop) {
  WaitLimits limits;
  limits.timeoutMs = ms;
  limits.stop = stop;
  return HandleMessagesUntil({}, limits) != WaitEnd::kStopped;
}

}  // namespace dde
