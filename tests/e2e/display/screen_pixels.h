#pragma once
// Pixels as the display shows them, and as this process would draw them, to
// compare a window of another process with what it ought to show.

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// 0x00RRGGBB pixels, row by row from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> rgb;
  COLORREF At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// What the screen shows of `window`'s client area (it must be uncovered).
Pixels CaptureClient(HWND window);

// `text` drawn as a left-aligned, word-wrapping label of this size draws it.
Pixels DrawLabel(int width, int height, const std::string& text, HFONT font, COLORREF background,
                 COLORREF textColor);

// A COLORREF as the 0x00RRGGBB of Pixels.
COLORREF ToRgb(COLORREF colorRef);

// The colour that most pixels other than `background` have, as 0x00RRGGBB;
// CLR_INVALID when every pixel is background.
COLORREF CommonestInk(const Pixels& pixels, COLORREF background);

// The smallest rectangle holding every pixel that differs from `background`;
// empty when there is none.
RECT InkBounds(const Pixels& pixels, COLORREF background);

// The first frame of a GIF, decoded by the system's codec from its palette
// indices, without conversion.  Empty when it does not decode, or is not
// 8-bit indexed.
Pixels DecodeIndexedGif(const std::string& bytes);

}  // namespace e2e
