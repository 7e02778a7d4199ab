#include "server/serving_loop.h"

#include "core/display_timing.h"
#include "dde/repair_counts.h"
#include "server/dde_traffic.h"
#include "server/module1.h"

namespace server {
namespace {

void ShowDueText(DataWindow& data) {
  data.BringDisplayUpToDate();
  dde::AddRepairCount("display.shown");
  const bool messageWaiting = (HIWORD(GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE) != 0;
  dde::AddRepairCount("display.kept_waiting", messageWaiting ? 1 : 0);
}

}  // namespace

int RunServingLoop(HWND form, DataWindow& data) {
  core::DisplayClock clock(GetTickCount());
  DdeTraffic traffic;
  for (;;) {
    MSG message;
    if (data.DisplayBehind()) {
      const DWORD dueInMs = clock.DueInMs(GetTickCount(), data.PendingBytes(), data.BehindSinceTick());
      if (dueInMs == 0) {
        ShowDueText(data);
        continue;
      }
      // Sent messages are handled inside PeekMessage; only a posted one
      // comes back here.
      if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        MsgWaitForMultipleObjectsEx(0, nullptr, dueInMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        continue;
      }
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
    clock.Retrieved(GetTickCount(), traffic.Is(message));
    if (form != nullptr && IsWindow(form) && IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    // Before any other message can be received into a predicted entry.
    Module().repair.SettlePredictions();
  }
}

}  // namespace server
