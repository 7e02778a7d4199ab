// The floor Zumbrel's data window is measured against: bare edit controls
// of the data window's style, size and font, one wrapping words and one
// not, in a window of their own.  The harness sets their text and reads it
// back, as it reads Zumbrel's.

#include <windows.h>

#include "bench/bench_protocol.h"
#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/message_loop.h"

namespace {

// As Zumbrel's data window has them.
constexpr DWORD kDataWindowStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;
constexpr ui::TwipsRect kDataWindowRect{45, 1320, 5505, 945};

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void CreateEdit(HWND form, int id, DWORD extraStyle, int belowTwips, const ui::Fonts& fonts, ui::Dpi dpi) {
  ui::TwipsRect place = kDataWindowRect;
  place.top += belowTwips;
  const RECT r = ui::ToPixels(place, dpi);
  HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | kDataWindowStyle | extraStyle,
                              r.left, r.top, r.right - r.left, r.bottom - r.top, form,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(ui::FontKind::Mono)), FALSE);
  SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FormProcedure;
  wc.hInstance = instance;
  wc.lpszClassName = bench::kBareEditFormClass;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassA(&wc);
  HWND form = CreateWindowExA(0, bench::kBareEditFormClass, "Bare edit", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                              560, 400, nullptr, nullptr, instance, nullptr);
  const ui::Dpi dpi = ui::ScreenDpi();
  const ui::Fonts fonts(dpi);
  CreateEdit(form, bench::kBareEditWrappingId, 0, 0, fonts, dpi);
  CreateEdit(form, bench::kBareEditUnwrappedId, ES_AUTOHSCROLL, kDataWindowRect.height + 200, fonts, dpi);
  ShowWindow(form, SW_SHOWNORMAL);
  ui::RunMessageLoop(nullptr);
  return 0;
}
