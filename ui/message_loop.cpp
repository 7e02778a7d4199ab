#include "ui/message_loop.h"

#include "dde/client_data_repair.h"

namespace ui {

int RunMessageLoop(HWND form) {
  MSG message;
  for (;;) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) {
      // A message that could not be retrieved; wait for the next one rather
      // than ending the program or spinning.
      WaitMessage();
      continue;
    }
    // A DDE client's received data is freed once it has been handled.
    const dde::ReceivedDataScope handled(message);
    if (form != nullptr && IsWindow(form) && IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace ui
