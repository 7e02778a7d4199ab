#include "server/serving_loop.h"

#include <algorithm>

#include "core/display_timing.h"
#include "server/module1.h"

namespace server {
namespace {

DWORD Remaining(DWORD sinceMs, DWORD limitMs) { return sinceMs >= limitMs ? 0 : limitMs - sinceMs; }

// How long until the display is due: 0 when it is due now.
DWORD UntilDisplayDue(const DataWindow& data, DWORD lastMessageTick) {
  const core::DisplayTiming timing = core::DisplayTimingFor(data.PendingBytes());
  const DWORD now = GetTickCount();
  DWORD until = Remaining(now - lastMessageTick, timing.quietMs);
  if (timing.mostBehindMs != 0) until = std::min(until, Remaining(now - data.BehindSinceTick(), timing.mostBehindMs));
  return until;
}

// Under a steady stream of messages, a quickly shown text is shown once it
// has waited long enough.
bool DueUnderStream(const DataWindow& data) {
  const core::DisplayTiming timing = core::DisplayTimingFor(data.PendingBytes());
  return timing.mostBehindMs != 0 && GetTickCount() - data.BehindSinceTick() >= timing.mostBehindMs;
}

}  // namespace

int RunServingLoop(HWND form, DataWindow& data) {
  DWORD lastMessageTick = GetTickCount();
  for (;;) {
    MSG message;
    if (data.DisplayBehind()) {
      // Sent messages are handled inside PeekMessage; only a posted one
      // comes back here.
      if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        const DWORD until = UntilDisplayDue(data, lastMessageTick);
        if (until == 0) {
          data.BringDisplayUpToDate();
        } else {
          MsgWaitForMultipleObjectsEx(0, nullptr, until, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
        continue;
      }
      if (DueUnderStream(data)) data.BringDisplayUpToDate();
    } else {
      const BOOL got = GetMessageA(&message, nullptr, 0, 0);
      if (got == -1) {
        // A message that could not be retrieved; wait for the next one rather
        // than ending the program or spinning.
        WaitMessage();
        continue;
      }
      if (got == 0) return static_cast<int>(message.wParam);
    }
    if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
    lastMessageTick = GetTickCount();
    if (form != nullptr && IsWindow(form) && IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    // Before any other message can be received into a predicted entry.
    Module().repair.SettlePredictions();
  }
}

}  // namespace server
