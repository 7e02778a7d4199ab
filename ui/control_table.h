#pragma once
// A window's controls as a table of rows; one loop creates them.  Positions
// and sizes are in twips and turned into pixels by the display's DPI.

#include <windows.h>

#include <span>

namespace ui {

enum class FontKind {
  System,      // the control's own font
  HeadingBold, // "Tahoma" 8.25 pt bold
  Mono,        // "Courier New" 8.25 pt
  Link,        // "Courier New" 11.25 pt bold underlined
};

inline constexpr COLORREF kDefaultTextColor = CLR_INVALID;

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

struct ControlRow {
  int id;
  const char* className;
  DWORD style;  // WS_CHILD | WS_VISIBLE are added
  DWORD exStyle;
  TwipsRect rect;
  const char* text;
  FontKind font;
  COLORREF textColor = kDefaultTextColor;
};

struct Dpi {
  int x;
  int y;
};

Dpi ScreenDpi();
RECT ToPixels(const TwipsRect& twips, Dpi dpi);

class Fonts;

// Creates one row as a child of `parent`, with the row's font and text
// colour; `extraStyle` is added to the row's style.  nullptr on failure.
HWND CreateControl(HWND parent, const ControlRow& row, const Fonts& fonts, Dpi dpi, DWORD extraStyle = 0);

// Creates the rows as children of `parent` in table order, which is also the
// order the Tab key walks them in.  Returns false if any control failed.
bool CreateControls(HWND parent, std::span<const ControlRow> rows, const Fonts& fonts, Dpi dpi);

// Answers WM_CTLCOLORSTATIC for a label: transparent over `background`, in
// the label's own text colour.
LRESULT ColorLabel(HDC dc, HWND label, HBRUSH background);

// A form's WM_CTLCOLORSTATIC: its labels transparent on the form's face
// colour.  False for other controls, which keep the default colours.
bool ColorFormLabel(WPARAM wParam, LPARAM lParam, LRESULT& brush);

}  // namespace ui
