#include "dde/request_ack.h"

#include <dde.h>

#include "dde/message_wait.h"
#include "dde/wine.h"

namespace dde {

bool AwaitRequestAck(HCONV conversation, DWORD deadlineMs, HANDLE stop) {
  if (!RunningUnderWine() || conversation == nullptr) return false;
  CONVINFO info{};
  info.cb = sizeof(info);
  if (!DdeQueryConvInfo(conversation, QID_SYNC, &info) || info.hwnd == nullptr) return false;
  WaitLimits limits;
  limits.timeoutMs = deadlineMs;
  limits.stop = stop;
  // Wakes for any posted message; only the acknowledgement is taken.
  limits.filter = {info.hwnd, WM_DDE_ACK, WM_DDE_ACK, QS_POSTMESSAGE};
  limits.messageLimit = 1;
  return HandleMessagesUntil({}, limits) == WaitEnd::kDone;
}

}  // namespace dde
