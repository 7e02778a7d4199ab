#include "ui/container.h"

#include "ui/window_base.h"

namespace ui {
namespace {

// What a container knows lives in its window's extra bytes, so nothing is
// allocated and nothing can leak on a failed creation.
constexpr int kBackgroundSlot = 0;
constexpr int kCursorIdSlot = sizeof(LONG_PTR);
constexpr int kCursorSlot = 2 * sizeof(LONG_PTR);
constexpr int kExtraBytes = 3 * sizeof(LONG_PTR);

struct ContainerData {
  HBRUSH background;
  int hoverCursorId;
  HCURSOR hoverCursor;
};

ContainerData DataOf(HWND window) {
  return {reinterpret_cast<HBRUSH>(GetWindowLongPtrA(window, kBackgroundSlot)),
          static_cast<int>(GetWindowLongPtrA(window, kCursorIdSlot)),
          reinterpret_cast<HCURSOR>(GetWindowLongPtrA(window, kCursorSlot))};
}

LRESULT CALLBACK ContainerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ContainerData data = DataOf(window);
  switch (message) {
    case WM_ERASEBKGND:
      if (data.background != nullptr) {
        RECT r;
        GetClientRect(window, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, data.background);
        return 1;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (data.background != nullptr) {
        return ColorLabel(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), data.background);
      }
      break;
    case WM_SETCURSOR:
      if (data.hoverCursor != nullptr &&
          GetDlgCtrlID(reinterpret_cast<HWND>(wParam)) == data.hoverCursorId) {
        SetCursor(data.hoverCursor);
        return TRUE;
      }
      break;
    case WM_COMMAND:
      return SendMessageA(GetParent(window), message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool RegisterContainerClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, kContainerClass, ContainerProcedure, nullptr, nullptr, kExtraBytes);
}

HWND CreateContainer(HWND parent, const ControlRow& self, HBRUSH background,
                     std::span<const ControlRow> children, const Fonts& fonts, Dpi dpi,
                     int hoverCursorId, HCURSOR hoverCursor) {
  // The class is the container's whatever the row names.
  ControlRow row = self;
  row.className = kContainerClass;
  HWND container = CreateControl(parent, row, fonts, dpi, WS_CLIPCHILDREN);
  if (container == nullptr) return nullptr;
  SetWindowLongPtrA(container, kBackgroundSlot, reinterpret_cast<LONG_PTR>(background));
  SetWindowLongPtrA(container, kCursorIdSlot, hoverCursorId);
  SetWindowLongPtrA(container, kCursorSlot, reinterpret_cast<LONG_PTR>(hoverCursor));
  CreateControls(container, children, fonts, dpi);
  return container;
}

}  // namespace ui
