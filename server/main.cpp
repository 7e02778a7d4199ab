#include <windows.h>

#include "server/server_window.h"
#include "ui/message_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  server::ServerWindow form(instance);
  if (!form.Create()) return 1;
  form.Load();
  const int code = ui::RunMessageLoop(form.hwnd());
  form.Terminate();
  return code;
}
