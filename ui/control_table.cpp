#include "ui/control_table.h"

#include "core/twips.h"
#include "ui/fonts.h"
#include "ui/gdi.h"

namespace ui {
namespace {

// A label keeps its text colour in its user data, marked so that 0 (black)
// differs from "none".
constexpr LONG_PTR kHasColor = 0x01000000;

}  // namespace

Dpi ScreenDpi() {
  ScopedGetDC screen(nullptr);
  return {GetDeviceCaps(screen.get(), LOGPIXELSX), GetDeviceCaps(screen.get(), LOGPIXELSY)};
}

RECT ToPixels(const TwipsRect& twips, Dpi dpi) {
  const int left = core::TwipsToPixels(twips.left, dpi.x);
  const int top = core::TwipsToPixels(twips.top, dpi.y);
  return {left, top, left + core::TwipsToPixels(twips.width, dpi.x),
          top + core::TwipsToPixels(twips.height, dpi.y)};
}

HWND CreateControl(HWND parent, const ControlRow& row, const Fonts& fonts, Dpi dpi, DWORD extraStyle) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
  const RECT r = ToPixels(row.rect, dpi);
  HWND control = CreateWindowExA(row.exStyle, row.className, row.text, WS_CHILD | WS_VISIBLE | row.style | extraStyle,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance, nullptr);
  if (control == nullptr) return nullptr;
  if (HFONT font = fonts.Get(row.font)) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (row.textColor != kDefaultTextColor) {
    SetWindowLongPtrA(control, GWLP_USERDATA, kHasColor | static_cast<LONG_PTR>(row.textColor));
  }
  return control;
}

bool CreateControls(HWND parent, std::span<const ControlRow> rows, const Fonts& fonts, Dpi dpi) {
  bool allCreated = true;
  for (const ControlRow& row : rows) {
    if (CreateControl(parent, row, fonts, dpi) == nullptr) allCreated = false;
  }
  return allCreated;
}

LRESULT ColorLabel(HDC dc, HWND label, HBRUSH background) {
  const LONG_PTR stored = GetWindowLongPtrA(label, GWLP_USERDATA);
  SetTextColor(dc, (stored & kHasColor) ? static_cast<COLORREF>(stored & 0xFFFFFF)
                                        : GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(background);
}

bool ColorFormLabel(WPARAM wParam, LPARAM lParam, LRESULT& brush) {
  auto* control = reinterpret_cast<HWND>(lParam);
  char className[16] = {};
  GetClassNameA(control, className, sizeof className);
  if (lstrcmpiA(className, "Static") != 0) return false;
  brush = ColorLabel(reinterpret_cast<HDC>(wParam), control, GetSysColorBrush(COLOR_BTNFACE));
  return true;
}

}  // namespace ui
