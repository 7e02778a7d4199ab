#include <windows.h>

#include "client/client_window.h"
#include "dde/client_data_repair.h"
#include "ui/message_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // Everything DDE runs on this thread, so the repair sees all it receives.
  const dde::ClientDataRepair repair;
  client::ClientWindow form(instance);
  if (!form.Create()) return 1;
  ShowWindow(form.hwnd(), show);
  return ui::RunMessageLoop(form.hwnd());
}
