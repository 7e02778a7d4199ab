#pragma once
// The one window base both programs use: `this` travels in the creation
// parameter, is kept from WM_NCCREATE and forgotten at WM_NCDESTROY, and every
// other message goes to Derived::HandleMessage.

#include <windows.h>

namespace ui {

// The one place a window class is registered: true when it is, or already was.
inline bool RegisterWindowClass(HINSTANCE instance, const char* className, WNDPROC procedure, HICON icon,
                                HBRUSH background, int extraBytes = 0) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = procedure;
  wc.cbWndExtra = extraBytes;
  wc.hInstance = instance;
  wc.lpszClassName = className;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

template <typename Derived>
class WindowBase {
 public:
  HWND hwnd() const { return hwnd_; }

 protected:
  WindowBase() = default;
  ~WindowBase() = default;
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  static bool Register(HINSTANCE instance, const char* className, HICON icon, HBRUSH background) {
    return RegisterWindowClass(instance, className, &WindowBase::Procedure, icon, background);
  }

  HWND Create(HINSTANCE instance, const char* className, const char* caption, DWORD style,
              DWORD exStyle, int x, int y, int width, int height) {
    return CreateWindowExA(exStyle, className, caption, style, x, y, width, height, nullptr,
                           nullptr, instance, static_cast<Derived*>(this));
  }

  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Derived* self = nullptr;
    if (message == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (self == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);

    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      self->hwnd_ = nullptr;
    }
    return result;
  }

  HWND hwnd_ = nullptr;
};

}  // namespace ui
