#pragma once
// The window of a floor program: a plain form with the one button the
// harness presses, shown at once.

#include <windows.h>

namespace bench {

HWND CreateButtonForm(const char* className, const char* title, WNDPROC procedure, const char* buttonText,
                      int buttonId);

}  // namespace bench
