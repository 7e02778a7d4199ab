#include "server/serving_loop.h"

#include <algorithm>

namespace server {
namespace {

// Pokes sent back to back come closer together than this: the client's next
// one starts as soon as it has the acknowledgement of the last.
constexpr DWORD kQuietMs = 100;
// How far a quickly shown text may fall behind under a steady stream.
constexpr DWORD kMostBehindMs = 250;

bool DueWhileBusy(const DataWindow& data, DWORD now) {
  return data.DisplayQuick() && now - data.BehindSinceTick() >= kMostBehindMs;
}

// Waits for the next message while the display is behind: shows the text
// when the queue stays quiet, or when a quick text has waited long enough.
void WaitWhileBehind(DataWindow& data, DWORD lastMessageTick) {
  const DWORD now = GetTickCount();
  const DWORD sinceMessage = now - lastMessageTick;
  if (sinceMessage >= kQuietMs || DueWhileBusy(data, now)) {
    data.BringDisplayUpToDate();
    return;
  }
  DWORD wait = kQuietMs - sinceMessage;
  if (data.DisplayQuick()) wait = std::min<DWORD>(wait, kMostBehindMs - (now - data.BehindSinceTick()));
  MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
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
        WaitWhileBehind(data, lastMessageTick);
        continue;
      }
      if (DueWhileBusy(data, GetTickCount())) data.BringDisplayUpToDate();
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
  }
}

}  // namespace server
