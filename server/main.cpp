#include <windows.h>

#include "server/server_window.h"
#include "server/serving_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  server::ServerWindow form(instance);
  if (!form.Create()) return 1;
  form.Load();
  const int code = server::RunServingLoop(form.hwnd(), form.Data());
  form.Terminate();
  return code;
}
