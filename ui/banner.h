#pragma once

#include <windows.h>

#include "ui/control_table.h"

namespace ui {

// The black banner strip (Frame1) with the logo (Image1) and the web link
// (l8), built alike in both windows.  Its clicks reach `form` as WM_COMMAND.
// The form keeps owning `logo`.
HWND CreateBanner(HWND form, const Fonts& fonts, Dpi dpi, HBITMAP logo, HCURSOR linkCursor);

// Starts "explorer" with the publisher's address, as the link's click does.
void OpenWebAddress();

}  // namespace ui
