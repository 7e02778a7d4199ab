// Whether ddecmd monitor's hooks reach a program started now: it makes a
// window, handles a posted message and destroys the window (which every
// hook of either mode is called for), then says whether the hook DLL came
// into it.  Prints "hooked" (exit 0) or "not hooked" (exit 1).

#include <windows.h>

#include <cstdio>

#include "monitor/hook_exports.h"

int main() {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  PostMessageA(window, WM_NULL, 0, 0);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  DestroyWindow(window);
  const bool hooked = GetModuleHandleA(monitor::kHookDllName) != nullptr;
  std::puts(hooked ? "hooked" : "not hooked");
  return hooked ? 0 : 1;
}
