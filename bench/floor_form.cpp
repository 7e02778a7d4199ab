#include "bench/floor_form.h"

#include <cstring>

#include "resources/resource_ids.h"
#include "ui/banner.h"

namespace bench {

FloorForm::FloorForm(HINSTANCE instance, bool withPicture)
    : instance_(instance),
      logo_(withPicture ? std::optional<ui::PendingPicture>(std::in_place, instance, IDR_LOGO_GIF) : std::nullopt),
      dpi_(ui::ScreenDpi()),
      fonts_(dpi_) {}

bool FloorForm::Create(const FloorLayout& layout) {
  HICON icon = LoadIconA(instance_, MAKEINTRESOURCEA(IDI_APP));
  if (CreateForm(instance_, layout.className, icon, layout.clientWidthTwips, layout.clientHeightTwips, dpi_) ==
      nullptr) {
    return false;
  }
  HCURSOR hand = LoadCursorA(instance_, MAKEINTRESOURCEA(IDC_LINK_HAND));
  ui::CreateBannerAndPanel(hwnd(), fonts_, dpi_, hand, layout.panel, layout.panelLabels);
  ui::CreateControls(hwnd(), layout.controls, fonts_, dpi_);
  if (logo_) ui::ShowLogo(hwnd(), logo_->Get());
  return true;
}

LRESULT FloorForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      if (LRESULT brush = 0; ui::ColorFormLabel(wParam, lParam, brush)) return brush;
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

bool WithoutPicture(const char* commandLine) { return std::strstr(commandLine, "--no-picture") != nullptr; }

}  // namespace bench
