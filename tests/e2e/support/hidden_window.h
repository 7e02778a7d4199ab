#pragma once
// The hidden top-level window that a helper program of the tests talks
// through: its class registered on first use, `context` handed to
// WM_NCCREATE in the creation parameter.

#include <windows.h>

namespace e2e {

HWND CreateHiddenWindow(const char* className, WNDPROC procedure, void* context = nullptr);

}  // namespace e2e
