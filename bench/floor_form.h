#pragma once
// The window of the start-up floors: a program's own form built from its
// control tables with the pieces both windows share (fonts, icon, link
// cursor, banner, panel, the logo decoded beside the window's creation),
// and nothing else: no captions set afterwards, no state, no rules.

#include "ui/form.h"

namespace bench {

using FloorLayout = ui::FormLayout;

class FloorForm : public ui::Form<FloorForm> {
 public:
  // Without the picture, Image1 stays empty: to show what the logo costs.
  FloorForm(HINSTANCE instance, bool withPicture) : Form(instance, withPicture) {}
  // Creates the window and its controls, hidden.
  bool Create(const FloorLayout& layout) { return CreateForm(layout); }
};

// True when the command line asks for the floor without the picture.
bool WithoutPicture(const char* commandLine);

}  // namespace bench
