#pragma once
// The window of the start-up floors: a program's own form built from its
// control tables with the pieces both windows share (fonts, icon, link
// cursor, banner, panel, the logo decoded beside the window's creation),
// and nothing else: no captions set afterwards, no state, no rules.

#include <windows.h>

#include <optional>
#include <span>

#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/gif_picture.h"
#include "ui/window_base.h"

namespace bench {

struct FloorLayout {
  const char* className;
  int clientWidthTwips;
  int clientHeightTwips;
  const ui::ControlRow& panel;
  std::span<const ui::ControlRow> panelLabels;
  std::span<const ui::ControlRow> controls;
};

class FloorForm : public ui::WindowBase<FloorForm> {
 public:
  // Without the picture, Image1 stays empty: to show what the logo costs.
  FloorForm(HINSTANCE instance, bool withPicture);
  // Creates the window and its controls, hidden.
  bool Create(const FloorLayout& layout);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HINSTANCE instance_;
  std::optional<ui::PendingPicture> logo_;
  ui::Dpi dpi_;
  ui::Fonts fonts_;
};

// True when the command line asks for the floor without the picture.
bool WithoutPicture(const char* commandLine);

}  // namespace bench
