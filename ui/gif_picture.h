#pragma once
// A GIF picture stored as an RCDATA resource, as a bitmap GDI can draw.

#include <windows.h>

namespace ui {

// An 8-bit top-down DIB section of the resource's first frame, with the
// file's palette; the transparent colour, if any, is black, the colour of the
// strip the logo sits on.  nullptr if the resource is missing or not a GIF
// that decodes.  The caller owns the bitmap (DeleteObject, or ui::Bitmap).
HBITMAP LoadGifResource(HINSTANCE instance, int resourceId);

}  // namespace ui
