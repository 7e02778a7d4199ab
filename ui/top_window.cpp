#include "ui/top_window.h"

namespace ui {

SIZE OuterSizeForClient(int widthTwips, int heightTwips, DWORD style, DWORD exStyle, Dpi dpi) {
  RECT r = ToPixels({0, 0, widthTwips, heightTwips}, dpi);
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace ui
