#pragma once
// The one window base both programs use: `this` travels in the creation
// parameter, is kept from WM_NCCREATE and forgotten at WM_NCDESTROY, and every
// other message goes to Derived::HandleMessage.

#include <windows.h>

#include "ui/container.h"
#include "ui/top_window.h"

namespace ui {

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
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &WindowBase::Procedure;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }

  HWND Create(HINSTANCE instance, const char* className, const char* caption, DWORD style,
              DWORD exStyle, int x, int y, int width, int height) {
    return CreateWindowExA(exStyle, className, caption, style, x, y, width, height, nullptr,
                           nullptr, instance, static_cast<Derived*>(this));
  }

  // A program's main window: a sizable frame around a client area of the
  // given twips, placed where the system places new windows, created hidden.
  HWND CreateForm(HINSTANCE instance, const char* className, HICON icon, int clientWidthTwips,
                  int clientHeightTwips, Dpi dpi) {
    constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    if (!Register(instance, className, icon, GetSysColorBrush(COLOR_BTNFACE))) return nullptr;
    if (!RegisterContainerClass(instance)) return nullptr;
    const SIZE size = OuterSizeForClient(clientWidthTwips, clientHeightTwips, kFormStyle, 0, dpi);
    return Create(instance, className, "", kFormStyle, 0, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy);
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
