#include <windows.h>

#include "client/client_window.h"
#include "ui/message_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  client::ClientWindow form(instance);
  if (!form.Create()) return 1;
  ShowWindow(form.hwnd(), show);
  return ui::RunMessageLoop(form.hwnd());
}
