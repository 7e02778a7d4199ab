#include "bench/button_form.h"

namespace bench {

HWND CreateButtonForm(const char* className, const char* title, WNDPROC procedure, const char* buttonText,
                      int buttonId) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.lpszClassName = className;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassA(&wc);
  HWND form = CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 200, 100, nullptr,
                              nullptr, instance, nullptr);
  CreateWindowExA(0, "BUTTON", buttonText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 30, form,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttonId)), instance, nullptr);
  ShowWindow(form, SW_SHOWNORMAL);
  return form;
}

}  // namespace bench
