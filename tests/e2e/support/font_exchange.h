#pragma once
// What the probe DLL and the tests exchange to read a window's font inside
// its own process (GDI handles are the process's own): the test writes the
// window, the probe the font's LOGFONT.

#include <windows.h>

namespace e2e {

struct FontExchange {
  HWND window;
  LOGFONTA font;
};

}  // namespace e2e
