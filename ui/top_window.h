#pragma once

#include <windows.h>

#include "ui/control_table.h"

namespace ui {

// Outer size of a top-level window whose client area is the given twips.
SIZE OuterSizeForClient(int widthTwips, int heightTwips, DWORD style, DWORD exStyle, Dpi dpi);

}  // namespace ui
