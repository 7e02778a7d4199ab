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

// Wakes the loop's GetMessage when a pending display falls due: a thread
// timer, whose WM_TIMER has no window and only tells the loop to look
// again.  A timed wait of the loop's own would cost a request to the
// window server on every message (WINE.md, "The data window's display").
class DisplayAlarm {
 public:
  DisplayAlarm() = default;
  DisplayAlarm(const DisplayAlarm&) = delete;
  DisplayAlarm& operator=(const DisplayAlarm&) = delete;
  ~DisplayAlarm() {
    if (id_ != 0) KillTimer(nullptr, id_);
  }

  bool Armed() const { return armed_; }
  // The same timer each time, set anew for `inMs`.
  void Arm(DWORD inMs) {
    const UINT_PTR id = SetTimer(nullptr, id_, inMs, nullptr);
    if (id != 0) id_ = id;
    armed_ = id != 0;
  }
  bool Rang(const MSG& message) const {
    return id_ != 0 && message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == id_;
  }
  // It rang: until armed again it rings on, unless stopped.
  void Rung(bool stillNeeded) {
    armed_ = false;
    if (stillNeeded) return;
    KillTimer(nullptr, id_);
    id_ = 0;
  }

 private:
  UINT_PTR id_ = 0;
  bool armed_ = false;
};

}  // namespace

int RunServingLoop(HWND form, DataWindow& data) {
  core::DisplayClock clock(GetTickCount());
  DdeTraffic traffic;
  DisplayAlarm alarm;
  for (;;) {
    // Looked at after every message, so that even a queue that never
    // empties (when the timer's message would wait) holds no display back.
    if (data.DisplayBehind()) {
      const DWORD dueInMs = clock.DueInMs(GetTickCount(), data.PendingBytes(), data.BehindSinceTick());
      if (dueInMs == 0) {
        ShowDueText(data);
        continue;
      }
      if (!alarm.Armed()) alarm.Arm(dueInMs);
    }
    MSG message;
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == -1) {
      // A message that could not be retrieved; wait for the next one rather
      // than ending the program or spinning.
      WaitMessage();
      continue;
    }
    if (got == 0) return static_cast<int>(message.wParam);
    if (alarm.Rang(message)) {
      alarm.Rung(data.DisplayBehind());
      continue;
    }
    clock.Retrieved(GetTickCount(), traffic.Is(message));
    if (form != nullptr && IsWindow(form) && IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    // Before any other message can be received into a predicted entry.
    Module().repair.SettlePredictions();
  }
}

}  // namespace server
