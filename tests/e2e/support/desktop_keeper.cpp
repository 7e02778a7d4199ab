// Keeps the Wine session's desktop open while the tests run.  Wine closes a
// desktop one second after its last program has gone, and the next program
// then waits for a new desktop process, whose start under a fresh prefix
// can take many seconds (its COM start-up waits for a service that does not
// come).  A message-only window is enough to hold the desktop: it shows on
// no screen and in no window enumeration of the tests.  It runs until the
// session's wineserver ends it.

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "DesktopKeeper";
  if (RegisterClassA(&windowClass) == 0) return 1;
  if (CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                      nullptr) == nullptr) {
    return 1;
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
