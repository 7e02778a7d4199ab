#pragma once
// Form1 of the server: the data window, "Advice", "Clear", the banner and the
// description panel, and the service's start-up and shut-down.

#include <string>

#include "core/window_state.h"
#include "dde/string_handle.h"
#include "server/data_window.h"
#include "server/single_copy_guard.h"
#include "ui/form.h"

namespace server {

// How the start-up sequence ended.
enum class StartOutcome { Serving, ServingWithoutName, Refused, WithoutDde };

class ServerWindow : public ui::Form<ServerWindow> {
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

  // The form's handlers.
  void OnControlsCreated();
  void OnCommand(int id, UINT code);
  void OnShutDown() { Terminate(); }

 private:
  HWND RecreateText1(bool wrapWords);
  void OnAdvice();
  void OnClear();

  DataWindow data_;
  HWND command1_ = nullptr;
  HWND command2_ = nullptr;

  dde::StringHandle hszService_;
  dde::StringHandle hszTopic_;
  bool nameRegistered_ = false;
  SingleCopyGuard singleCopy_;
};

}  // namespace server
