#include "dde/request_ack.h"

#include <dde.h>

#include "dde/client_data_repair.h"
#include "dde/wine.h"

namespace dde {

bool AwaitRequestAck(HCONV conversation, DWORD deadlineMs) {
  if (!RunningUnderWine() || conversation == nullptr) return false;
  CONVINFO info{};
  info.cb = sizeof(info);
  if (!DdeQueryConvInfo(conversation, QID_SYNC, &info) || info.hwnd == nullptr) return false;
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    if (PeekMessageA(&message, info.hwnd, WM_DDE_ACK, WM_DDE_ACK, PM_REMOVE)) {
      DispatchReceived(message);
      return true;
    }
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= deadlineMs) return false;
    // Wakes for any posted message; the peek above takes only the ACK.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, deadlineMs - elapsed, QS_POSTMESSAGE);
  }
}

}  // namespace dde
