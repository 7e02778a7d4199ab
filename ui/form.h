#pragma once
// The form both programs are built on: it owns the DPI, the fonts, the logo
// (decoded on a worker from the moment the object is made) and the link
// cursor; creates the banner, the description panel and the program's own
// table of controls; colours the labels; opens the web link; and at
// WM_DESTROY runs the program's shut-down before it ends the message loop.
// Messages are unpacked once, here, into typed handlers; a program's window
// holds only what is its own:
//   void OnControlsCreated();            its controls exist, hidden
//   void OnCommand(int id, UINT code);   a control's notification
//   void OnShutDown();                   the window is going

#include <windows.h>
#include <windowsx.h>

#include <optional>
#include <span>

#include "resources/resource_ids.h"
#include "ui/banner.h"
#include "ui/container.h"
#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/gif_picture.h"
#include "ui/top_window.h"
#include "ui/ui_ids.h"
#include "ui/window_base.h"

namespace ui {

// A form's window class, client size and controls.
struct FormLayout {
  const char* className;
  int clientWidthTwips;
  int clientHeightTwips;
  const ControlRow& panel;                  // the description panel
  std::span<const ControlRow> panelLabels;  // its labels, in tab order
  std::span<const ControlRow> controls;     // the form's own, after the panel in tab order
};

template <typename Derived>
class Form : public WindowBase<Derived> {
 public:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = this->hwnd();
    switch (message) {
      HANDLE_MSG(window, WM_COMMAND, [this](HWND, int id, HWND, UINT code) { Command(id, code); });
      HANDLE_MSG(window, WM_CTLCOLORSTATIC, LabelBrush);
      HANDLE_MSG(window, WM_DESTROY, [this](HWND) {
        self().OnShutDown();
        PostQuitMessage(0);
      });
      case WM_NEXTDLGCTL:
        FocusNextControl(wParam, lParam);
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
          RememberFocus();
        } else {
          RestoreFocus();
        }
        return 0;
      case WM_SETFOCUS:
        RestoreFocus(reinterpret_cast<HWND>(wParam));
        return 0;
      default:
        return this->DefaultHandling(message, wParam, lParam);
    }
  }

 protected:
  // Without the logo, Image1 stays empty (the benchmark's floor measures
  // what the logo costs).
  explicit Form(HINSTANCE instance, bool withLogo = true)
      : instance_(instance),
        logo_(withLogo ? std::optional<PendingPicture>(std::in_place, instance, IDR_LOGO_GIF) : std::nullopt),
        dpi_(ScreenDpi()),
        fonts_(dpi_) {}
  ~Form() = default;

  // Creates the window and its controls, hidden: a sizable frame around the
  // layout's client area, placed where the system places new windows.
  bool CreateForm(const FormLayout& layout) {
    constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    HICON icon = LoadIconA(instance_, MAKEINTRESOURCEA(IDI_APP));
    if (!this->Register(instance_, layout.className, icon, GetSysColorBrush(COLOR_BTNFACE))) return false;
    if (!RegisterContainerClass(instance_)) return false;
    const SIZE size = OuterSizeForClient(layout.clientWidthTwips, layout.clientHeightTwips, kFormStyle, 0, dpi_);
    if (this->Create(instance_, layout.className, "", kFormStyle, 0, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                     size.cy) == nullptr) {
      return false;
    }
    HCURSOR hand = LoadCursorA(instance_, MAKEINTRESOURCEA(IDC_LINK_HAND));
    CreateBannerAndPanel(this->hwnd(), fonts_, dpi_, hand, layout.panel, layout.panelLabels);
    CreateControls(this->hwnd(), layout.controls, fonts_, dpi_);
    self().OnControlsCreated();
    // Decoded meanwhile on the picture's worker, which ends here: before any
    // DDE call, so no DDE callback ever runs beside the decoder.
    if (logo_) ShowLogo(this->hwnd(), logo_->Get());
    return true;
  }

  // Runs `change`, which may enable and disable controls. A control that is
  // disabled while it has the keyboard focus leaves it nowhere: it goes on to
  // the next control, as in a dialog, while the form is the active window.
  template <typename Change>
  void KeepingFocus(Change&& change) {
    HWND focused = GetFocus();
    change();
    if (focused != nullptr && GetFocus() == nullptr && GetActiveWindow() == this->hwnd()) FocusFrom(focused);
  }

  HINSTANCE instance() const { return instance_; }
  Dpi dpi() const { return dpi_; }
  const Fonts& fonts() const { return fonts_; }

  // What a program without a handler of its own does.
  void OnControlsCreated() {}
  void OnCommand(int, UINT) {}
  void OnShutDown() {}

 private:
  Derived& self() { return static_cast<Derived&>(*this); }

  void Command(int id, UINT code) {
    if (id == kL8Id) {
      if (code == STN_CLICKED) OpenWebAddress();
      return;
    }
    self().OnCommand(id, code);
  }

  // A multi-line edit box that the dialog manager hands the Tab key asks its
  // parent for the next control with WM_NEXTDLGCTL, which only a dialog
  // answers: without this the keyboard could never leave the data window.
  void FocusNextControl(WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                      : GetNextDlgTabItem(this->hwnd(), GetFocus(), wParam != 0);
    if (target != nullptr) SetFocus(target);
  }

  // As a dialog does: the control that had the keyboard focus when the form
  // was left has it again when the form comes back, and a form shown for the
  // first time gives it to its first control. A minimized form keeps the
  // focus itself.
  void RememberFocus() {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(this->hwnd(), focus)) lastFocus_ = focus;
  }

  void RestoreFocus(HWND previous = nullptr) {
    HWND form = this->hwnd();
    if (IsIconic(form)) return;
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(form, focus)) return;
    FocusFrom(previous != nullptr && IsChild(form, previous) ? previous : lastFocus_);
  }

  // The focus to `from` if it can take it, else to the next control after it
  // in the tab order, else to the first.
  void FocusFrom(HWND from) {
    HWND form = this->hwnd();
    if (!IsChild(form, from)) from = nullptr;  // none, gone, or not ours
    if (from != nullptr && IsWindowEnabled(from) && IsWindowVisible(from)) {
      SetFocus(from);
      return;
    }
    // A combo box's edit stands for the combo box in the tab order.
    while (from != nullptr && GetParent(from) != form &&
           (GetWindowLongA(GetParent(from), GWL_EXSTYLE) & WS_EX_CONTROLPARENT) == 0) {
      from = GetParent(from);
    }
    if (HWND next = GetNextDlgTabItem(form, from, FALSE); next != nullptr) SetFocus(next);
  }

  static HBRUSH LabelBrush(HWND form, HDC dc, HWND control, int) {
    LRESULT brush = 0;
    if (ColorFormLabel(reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control), brush)) {
      return reinterpret_cast<HBRUSH>(brush);
    }
    return FORWARD_WM_CTLCOLORSTATIC(form, dc, control, DefWindowProcA);
  }

  HINSTANCE instance_;
  std::optional<PendingPicture> logo_;  // first: its decode starts before anything else
  Dpi dpi_;
  Fonts fonts_;
  HWND lastFocus_ = nullptr;  // where the keyboard was when the form was left
};

}  // namespace ui
