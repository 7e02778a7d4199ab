#include "tools/ddecmd/late_ack.h"

#include <dde.h>

#include "dde/wine.h"

namespace ddecmd {

void AwaitLateAck(HCONV conversation) {
  if (!dde::RunningUnderWine()) return;
  CONVINFO info{};
  info.cb = sizeof(info);
  if (!DdeQueryConvInfo(conversation, QID_SYNC, &info)) return;
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    if (PeekMessageA(&message, info.hwnd, WM_DDE_ACK, WM_DDE_ACK, PM_REMOVE)) {
      DispatchMessageA(&message);
      return;
    }
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= 2000) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2000 - elapsed, QS_POSTMESSAGE);
  }
}

}  // namespace ddecmd
