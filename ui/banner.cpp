#include "ui/banner.h"

#include <array>
#include <string>

#include "ui/container.h"
#include "ui/publisher.h"
#include "ui/ui_ids.h"

namespace ui {
namespace {

// Wider than either window: the strip is cut off at the window's right edge.
constexpr ControlRow kFrame1{kFrame1Id, kContainerClass, 0, 0, {0, 0, 10000, 735}, "", FontKind::System};

const std::array<ControlRow, 2> kBannerChildren{{
    {kImage1Id, "STATIC", SS_BITMAP, 0, {120, 120, 4140, 495}, "", FontKind::System},
    {kL8Id, "STATIC", SS_LEFT | SS_NOTIFY, 0, {5040, 60, 2565, 285}, kPublisherHost, FontKind::Link,
     RGB(255, 255, 0)},
}};

}  // namespace

HWND CreateBanner(HWND form, const Fonts& fonts, Dpi dpi, HCURSOR linkCursor) {
  return CreateContainer(form, kFrame1, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), kBannerChildren,
                         fonts, dpi, kL8Id, linkCursor);
}

void ShowLogo(HWND form, HBITMAP logo) {
  HWND banner = GetDlgItem(form, kFrame1Id);
  if (banner != nullptr && logo != nullptr) {
    SendDlgItemMessageA(banner, kImage1Id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo));
  }
}

void CreateBannerAndPanel(HWND form, const Fonts& fonts, Dpi dpi, HCURSOR linkCursor,
                          const ControlRow& panel, std::span<const ControlRow> panelLabels) {
  CreateBanner(form, fonts, dpi, linkCursor);
  CreateContainer(form, panel, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), panelLabels, fonts, dpi);
}

void OpenWebAddress() {
  // A fixed command line: nothing from outside reaches it.
  std::string commandLine = std::string("explorer ") + kPublisherUrl;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace ui
