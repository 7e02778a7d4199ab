#pragma once
// Checks that hold for both programs alike, each run over the program's own
// table: its version resource, where its controls sit and the order Tab
// walks them in.

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The version resource of `exeName` (beside the tests) names `product`.
void ExpectVersionResourceNames(const char* exeName, const char* product);

// The screen's DPI when it is not the 96 that the layout tables are for.
std::string LayoutFiguresDoNotApply();

struct PlacedControl {
  HWND parent;
  int id;
  RECT pixels;  // in the parent's client area: left, top, right, bottom
};
void ExpectPlaced(const std::vector<PlacedControl>& table);

// From the first control of `order`, GetNextDlgTabItem meets the others in
// turn and comes back to the first.
void ExpectTabWalk(HWND form, const std::vector<int>& order);

// The window that has the keyboard focus in `form`'s thread, or null.
HWND FocusIn(HWND form);
// The Tab key as the keyboard delivers it to the focused control, handled
// by the program's dialog manager; true once the focus has moved.
bool PressTab(HWND form);
// Tab pressed from where the focus is: it reaches a control of `order` and
// then meets the others in turn, `steps` times (by default back to where it
// began).  A combo box's own edit counts as the combo box.
void ExpectTabKeyWalk(HWND form, const std::vector<int>& order, std::size_t steps = 0);

}  // namespace e2e
