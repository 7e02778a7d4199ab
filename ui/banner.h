#pragma once

#include <windows.h>

#include <span>

#include "ui/control_table.h"

namespace ui {

// The black banner strip (Frame1) with the logo (Image1) and the web link
// (l8), built alike in both windows.  Its clicks reach `form` as WM_COMMAND.
HWND CreateBanner(HWND form, const Fonts& fonts, Dpi dpi, HCURSOR linkCursor);

// The banner, then the white description panel `panel` holding `panelLabels`:
// the two pieces both windows carry, first in their tab order.
void CreateBannerAndPanel(HWND form, const Fonts& fonts, Dpi dpi, HCURSOR linkCursor,
                          const ControlRow& panel, std::span<const ControlRow> panelLabels);

// Puts the logo into the banner's Image1, which takes the picture's natural
// size.  The form keeps owning `logo`; null leaves Image1 empty.
void ShowLogo(HWND form, HBITMAP logo);

// Starts "explorer" with the publisher's address, as the link's click does.
void OpenWebAddress();

}  // namespace ui
