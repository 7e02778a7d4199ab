#pragma once

#include <windows.h>

namespace ui {

// Runs the thread's message loop until WM_QUIT, with dialog keyboard handling
// (Tab, Shift+Tab) for `form`.  Returns the quit code.
int RunMessageLoop(HWND form);

}  // namespace ui
