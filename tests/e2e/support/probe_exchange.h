#pragma once
// What the probe DLL and the tests exchange in the memory of the process
// under test, to look at its windows from inside (GDI and cursor handles are
// the process's own).

#include <windows.h>

namespace e2e {

// The test writes the window, the probe the LOGFONT of its font.
struct FontExchange {
  HWND window;
  LOGFONTA font;
};

// The test writes the window and the child the mouse is over; the probe
// answers whether the window then shows the hand cursor.
struct CursorExchange {
  HWND window;
  HWND child;
};

}  // namespace e2e
