#include "server/data_window.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "server/text_buffers.h"
#include "ui/window_text.h"

namespace server {
namespace {

// Above this size the data window stops wrapping words: Wine's edit control
// lays out a wrapped paragraph in time that grows with its square, so one
// megabyte without line breaks would hold the server for minutes.
constexpr std::size_t kWrapLimitBytes = 64 * 1024;

// What reads the control's text or its layout, changes the text, or is a
// person's input to it (keys, clicks, focus, scrolling, the clipboard, an
// input method): the display is brought up to date first, so that nothing
// lands in a text the model no longer holds.
constexpr UINT kNeedsCurrentText[] = {
    WM_GETTEXT,      WM_GETTEXTLENGTH, EM_GETLINE,       EM_GETLINECOUNT,    EM_LINELENGTH,  EM_LINEINDEX,
    EM_LINEFROMCHAR, EM_GETHANDLE,     EM_GETSEL,        EM_SETSEL,          EM_POSFROMCHAR, EM_CHARFROMPOS,
    EM_GETFIRSTVISIBLELINE,            EM_GETTHUMB,      EM_REPLACESEL,      EM_FMTLINES,    EM_UNDO,
    EM_CANUNDO,      EM_SCROLL,        EM_LINESCROLL,    EM_SCROLLCARET,     WM_HSCROLL,     WM_VSCROLL,
    WM_UNDO,         WM_COPY,          WM_CUT,           WM_PASTE,           WM_CLEAR,       WM_KEYDOWN,
    WM_SYSKEYDOWN,   WM_CHAR,          WM_UNICHAR,       WM_IME_STARTCOMPOSITION,            WM_IME_COMPOSITION,
    WM_IME_ENDCOMPOSITION,             WM_IME_CHAR,      WM_IME_REQUEST,     WM_LBUTTONDOWN, WM_LBUTTONDBLCLK,
    WM_RBUTTONDOWN,  WM_MBUTTONDOWN,   WM_NCLBUTTONDOWN, WM_MOUSEWHEEL,      WM_CONTEXTMENU, WM_SETFOCUS,
    WM_GETDLGCODE,
};

bool NeedsCurrentText(UINT message) {
  return std::find(std::begin(kNeedsCurrentText), std::end(kNeedsCurrentText), message) != std::end(kNeedsCurrentText);
}

}  // namespace

void DataWindow::Attach(HWND control, bool wrapsWords, ControlMaker makeControl) {
  wrapsWords_ = wrapsWords;
  makeControl_ = std::move(makeControl);
  Subclass(control);
}

void DataWindow::Subclass(HWND control) {
  control_ = control;
  if (control == nullptr) return;
  SetWindowLongPtrA(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DataWindow::ControlProc)));
}

const std::shared_ptr<const std::string>& DataWindow::Text() {
  if (controlChanged_) {
    controlChanged_ = false;
    text_ = ShareKeepingBuffer(ui::WindowText(control_));
  }
  return text_;
}

void DataWindow::SetText(std::string text) {
  text_ = ShareKeepingBuffer(std::move(text));
  ++version_;
  controlChanged_ = false;
  if (!displayBehind_) behindSince_ = GetTickCount();
  displayBehind_ = true;
  // The control of the other wrapping takes its place now, while empty, so
  // that whoever reads the display later meets one window throughout.
  const bool wrapWords = text_->size() <= kWrapLimitBytes;
  if (wrapWords != wrapsWords_ && makeControl_) {
    updatingDisplay_ = true;
    if (HWND replacement = makeControl_(wrapWords); replacement != nullptr) {
      wrapsWords_ = wrapWords;
      Subclass(replacement);
    }
    updatingDisplay_ = false;
  }
}

void DataWindow::MarkChangedOutside() {
  if (updatingDisplay_) return;
  ++version_;
  controlChanged_ = true;
  displayBehind_ = false;  // what the control shows now is the text
}

void DataWindow::BringDisplayUpToDate() {
  if (!displayBehind_ || updatingDisplay_ || control_ == nullptr) return;
  updatingDisplay_ = true;
  SetWindowTextA(control_, text_->c_str());
  displayBehind_ = false;
  updatingDisplay_ = false;
}

LRESULT CALLBACK DataWindow::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<DataWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  return self->HandleControlMessage(window, message, wParam, lParam);
}

LRESULT DataWindow::HandleControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == control_ && NeedsCurrentText(message)) BringDisplayUpToDate();
  const LRESULT result = CallWindowProcA(original_, window, message, wParam, lParam);
  // A multi-line edit control reports no change for these; everything else a
  // person or program changes, it reports to the form (EN_CHANGE).
  if ((message == WM_SETTEXT || message == EM_SETHANDLE) && window == control_) MarkChangedOutside();
  return result;
}

}  // namespace server
