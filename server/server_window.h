#pragma once
// Form1 of the server: the data window, "Advice", "Clear", the banner and the
// description panel, and the service's start-up and shut-down.

#include <string>

#include "core/window_state.h"
#include "dde/string_handle.h"
#include "server/data_window.h"
#include "server/single_copy_guard.h"
#include "ui/fonts.h"
#include "ui/gdi.h"
#include "ui/window_base.h"

namespace server {

// How the start-up sequence ended.
enum class StartOutcome { Serving, ServingWithoutName, Refused, WithoutDde };

class ServerWindow : public ui::WindowBase<ServerWindow> {
 public:
  explicit ServerWindow(HINSTANCE instance);
  ~ServerWindow();

  // Creates the window and its controls, hidden.
  bool Create();
  // The start-up sequence; shows the window or closes it unseen.
  StartOutcome Load();
  // The shut-down sequence: ends the service before the window goes, so no
  // poke is taken that nothing could keep.  Runs at WM_DESTROY; again after
  // the message loop, it does nothing.
  void Terminate();

  // What the DDE callback does to the window.
  DataWindow& Data() { return data_; }
  void SetAdviceEnabled(bool enabled);
  void SetWindowState(core::WindowState state);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void CreateControls();
  HWND RecreateText1(bool wrapWords);
  void OnCommand(int id, int code);
  void OnAdvice();
  void OnClear();

  HINSTANCE instance_;
  ui::Dpi dpi_;
  ui::Fonts fonts_;
  ui::Bitmap logo_;
  DataWindow data_;
  HWND command1_ = nullptr;
  HWND command2_ = nullptr;

  dde::StringHandle hszService_;
  dde::StringHandle hszTopic_;
  bool nameRegistered_ = false;
  SingleCopyGuard singleCopy_;
};

}  // namespace server
