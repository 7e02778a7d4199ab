#pragma once
// What the probe DLL and the tests exchange in the memory of the process
// under test, to look at its windows from inside (GDI and cursor handles are
// the process's own).

#include <windows.h>

namespace e2e {

// The test writes the windows, the probe the LOGFONT of each one's font
// and whether it could read it.  All in one call: under Wine, remote
// threads started one after another in quick succession can leave the
// program stuck.
struct FontExchange {
  static constexpr int kMaxWindows = 32;
  int count;
  HWND windows[kMaxWindows];
  LOGFONTA fonts[kMaxWindows];
  BOOL read[kMaxWindows];
};

// The test writes the window and the child the mouse is over; the probe
// answers whether the window then shows the hand cursor.
struct CursorExchange {
  HWND window;
  HWND child;
};

}  // namespace e2e
