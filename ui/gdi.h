#pragma once
// One small owner per cleanup call of GDI.

#include <windows.h>

#include "core/unique_handle.h"

namespace ui {

// Owns a GDI object (font, brush, bitmap) and deletes it.
template <typename Handle>
using GdiObject = core::UniqueHandle<core::FreedBy<Handle, &DeleteObject>>;

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Bitmap = GdiObject<HBITMAP>;

// A window's device context for the length of a scope.
class ScopedGetDC {
 public:
  explicit ScopedGetDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~ScopedGetDC() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  ScopedGetDC(const ScopedGetDC&) = delete;
  ScopedGetDC& operator=(const ScopedGetDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace ui
