#pragma once

#include "ui/control_table.h"
#include "ui/gdi.h"

namespace ui {

// The fonts the two windows use, made once for the display's DPI.
class Fonts {
 public:
  explicit Fonts(Dpi dpi);
  HFONT Get(FontKind kind) const;

 private:
  Font heading_;
  Font mono_;
  Font link_;
};

}  // namespace ui
