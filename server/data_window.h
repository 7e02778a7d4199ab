#pragma once
// The data window's text, held as bytes (the model), and `Text1`, which
// shows it.  Pokes and "Clear" write the model; the display follows when
// the program has time (the serving loop), so a poke is acknowledged without
// waiting for the edit control (see WINE.md).  Changes made to the control
// from outside (typing, pasting, an input method, another program's
// WM_SETTEXT) are marked and read back once, when the text is next needed:
// whoever wrote last wins.  Before the control handles a message that reads
// or changes its text, or is a person's input, the display is brought up to
// date, so a reader, a typist or an input method meets exactly what a
// request returns.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace server {

class DataWindow {
 public:
  // Makes a new control in place of the old one, with or without word
  // wrapping (an edit control cannot switch it); null when that failed.
  using ControlMaker = std::function<HWND(bool wrapWords)>;

  DataWindow() = default;
  DataWindow(const DataWindow&) = delete;
  DataWindow& operator=(const DataWindow&) = delete;

  void Attach(HWND control, bool wrapsWords, ControlMaker makeControl);
  HWND control() const { return control_; }

  // The model.  Each change gives a new version; the text's bytes are shared
  // with whoever keeps them (replies made from them) and never change.
  const std::shared_ptr<const std::string>& Text();
  std::uint64_t Version() const { return version_; }
  void SetText(std::string text);

  // A change to the control that did not come from the model.
  void MarkChangedOutside();

  // The display.
  bool DisplayBehind() const { return displayBehind_; }
  std::size_t PendingBytes() const { return text_->size(); }
  DWORD BehindSinceTick() const { return behindSince_; }
  void BringDisplayUpToDate();

 private:
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Subclass(HWND control);

  HWND control_ = nullptr;
  WNDPROC original_ = nullptr;
  bool wrapsWords_ = true;
  ControlMaker makeControl_;

  std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
  std::uint64_t version_ = 0;
  bool controlChanged_ = false;  // the control holds a newer text than the model
  bool displayBehind_ = false;   // the model holds a newer text than the control
  DWORD behindSince_ = 0;
  bool updatingDisplay_ = false;
};

}  // namespace server
