#include "server/server_window.h"

#include <string>

#include "core/contract.h"
#include "dde/advise_post.h"
#include "dde/conversation.h"
#include "server/form_layout.h"
#include "server/module1.h"
#include "server/server_ids.h"
#include "server/text_buffers.h"
#include "ui/window_text.h"

namespace server {
namespace {

std::string AlreadyRunningText() {
  return std::string("A DDE server named \"") + std::string(core::kServiceName) + "\" with topic \"" +
         std::string(core::kTopicName) + "\" is already running.";
}

}  // namespace

ServerWindow::ServerWindow(HINSTANCE instance) : Form(instance) {}

ServerWindow::~ServerWindow() {
  if (Module().form == this) Module().form = nullptr;
}

bool ServerWindow::Create() { return CreateForm(kLayout); }

void ServerWindow::OnControlsCreated() {
  HWND text1 = GetDlgItem(hwnd(), kText1Id);
  command1_ = GetDlgItem(hwnd(), kCommand1Id);
  command2_ = GetDlgItem(hwnd(), kCommand2Id);
  ui::RemoveTextLimit(text1);  // the data window holds whatever a poke brings, however long
  data_.Attach(text1, true, [this](bool wrapWords) { return RecreateText1(wrapWords); });
}

StartOutcome ServerWindow::Load() {
  Module1& module = Module();
  module.form = this;

  SetWindowTextA(command1_, "Advice");
  SetWindowTextA(command2_, "Clear");
  SetWindowTextA(hwnd(), kAppTitle);

  if (LOWORD(DdeInitializeA(module.idInst.put(), DdeCallback, dde::kServerInitFlags, 0)) != DMLERR_NO_ERROR) {
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    return StartOutcome::WithoutDde;
  }

  hszService_ = dde::StringHandle(module.idInst.get(), core::kServiceName.data());
  hszTopic_ = dde::StringHandle(module.idInst.get(), core::kTopicName.data());
  module.hszAdvise = dde::StringHandle(module.idInst.get(), core::kAdviseItem.data());
  module.hszRequest = dde::StringHandle(module.idInst.get(), core::kRequestItem.data());

  // Both steps, always: the probe's connection restores a serving copy's
  // window, and the guard catches a copy whose start-up runs beside ours.
  const bool anotherCopyHoldsGuard = !singleCopy_.Acquire();
  // The probe's conversation has no owner: it ends with the instance.
  const bool anotherCopyServing =
      dde::Connect(module.idInst.get(), hszService_.get(), hszTopic_.get(), nullptr) != nullptr;
  if (anotherCopyServing || anotherCopyHoldsGuard) {
    MessageBoxA(hwnd(), AlreadyRunningText().c_str(), kAppTitle, MB_OK | MB_ICONEXCLAMATION);
    DestroyWindow(hwnd());
    return StartOutcome::Refused;
  }

  nameRegistered_ = DdeNameService(module.idInst.get(), hszService_.get(), nullptr, DNS_REGISTER) != nullptr;
  ShowWindow(hwnd(), SW_SHOWMINIMIZED);
  return nameRegistered_ ? StartOutcome::Serving : StartOutcome::ServingWithoutName;
}

void ServerWindow::Terminate() {
  Module1& module = Module();
  if (nameRegistered_) {
    DdeNameService(module.idInst.get(), hszService_.get(), nullptr, DNS_UNREGISTER);
    nameRegistered_ = false;
  }
  singleCopy_.Release();
  if (module.idInst) {
    module.replies.Clear();
    hszService_.reset();
    hszTopic_.reset();
    module.hszAdvise.reset();
    module.hszRequest.reset();
    module.idInst.reset();  // the instance last
    module.repair.AbandonPredictions();  // counted before the counts are written at exit
  }
  StopKeepingBuffers();
  module.form = nullptr;
}

// An edit control cannot switch word wrapping once made, so a new one takes
// the old one's place, ID, font, limit and place in the tab order.
HWND ServerWindow::RecreateText1(bool wrapWords) {
  HWND replacement = ui::CreateControl(hwnd(), kText1Row, fonts(), dpi(), wrapWords ? 0 : ES_AUTOHSCROLL);
  if (replacement == nullptr) return nullptr;  // keep the old one; it still holds any text
  HWND old = data_.control();
  ui::RemoveTextLimit(replacement);
  SetWindowPos(replacement, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const bool hadFocus = GetFocus() == old;
  DestroyWindow(old);
  if (hadFocus) SetFocus(replacement);
  return replacement;
}

void ServerWindow::SetAdviceEnabled(bool enabled) {
  KeepingFocus([&] { EnableWindow(command1_, enabled ? TRUE : FALSE); });
}

void ServerWindow::SetWindowState(core::WindowState state) {
  switch (state) {
    case core::WindowState::Maximized:
      ShowWindow(hwnd(), SW_SHOWMAXIMIZED);
      break;
    case core::WindowState::Minimized:
      ShowWindow(hwnd(), SW_MINIMIZE);
      break;
    case core::WindowState::Normal:
      // A window minimized from maximized comes back maximized; normal
      // means the restored size, so restore until it is neither.
      if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
      if (IsZoomed(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
      if (!IsWindowVisible(hwnd())) ShowWindow(hwnd(), SW_SHOWNORMAL);
      break;
  }
}

// Every loop gets the update made once for the text.
void ServerWindow::OnAdvice() {
  Module1& module = Module();
  dde::PostAdviseToAllLoops({module.idInst.get(), module.adviseLinks, module.adviseRound, module.repair});
}

// A person pressed it: the box shows the empty text at once.
void ServerWindow::OnClear() {
  data_.SetText(std::string());
  data_.BringDisplayUpToDate();
}

void ServerWindow::OnCommand(int id, UINT code) {
  if (id == kText1Id && code == EN_CHANGE) data_.MarkChangedOutside();
  if (id == kCommand1Id && code == BN_CLICKED) OnAdvice();
  if (id == kCommand2Id && code == BN_CLICKED) OnClear();
}

}  // namespace server
