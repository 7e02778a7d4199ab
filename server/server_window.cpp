#include "server/server_window.h"

#include <array>
#include <string>

#include "core/contract.h"
#include "core/server_reply.h"
#include "resources/resource_ids.h"
#include "server/advise_post.h"
#include "server/module1.h"
#include "server/server_ids.h"
#include "ui/banner.h"
#include "ui/container.h"
#include "ui/gif_picture.h"
#include "ui/message_loop.h"
#include "ui/ui_ids.h"
#include "ui/window_text.h"

namespace server {
namespace {

using ui::ControlRow;
using ui::FontKind;

constexpr int kClientWidthTwips = 7665;
constexpr int kClientHeightTwips = 5250;

// Direct children of the form, in tab order.  Captions the start-up sequence
// sets are left empty here.
constexpr ControlRow kP1{ui::kP1Id, ui::kContainerClass, WS_TABSTOP, 0, {30, 3120, 7605, 2100}, "", FontKind::System};

constexpr DWORD kText1Style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;

constexpr ControlRow kText1Row{kText1Id, "EDIT", kText1Style, WS_EX_CLIENTEDGE, {45, 1320, 5505, 945}, "",
                               FontKind::Mono};

const std::array<ControlRow, 4> kFormControls{{
    {kCommand1Id, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, {5685, 1320, 1905, 405}, "", FontKind::Mono},
    {kCommand2Id, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, {5685, 1875, 1905, 405}, "", FontKind::Mono},
    kText1Row,
    {kLabel1Id, "STATIC", SS_LEFT, 0, {60, 1020, 1830, 255}, "Data Window", FontKind::HeadingBold},
}};

const std::array<ControlRow, 4> kPanelLabels{{
    {ui::kL5Id, "STATIC", SS_LEFT, 0, {60, 270, 7470, 630},
     "This demo will show you how to implement DDE server which can receive requests from DDE "
     "client and perform requested operation or send requested data to client.",
     FontKind::Mono, RGB(0, 0, 255)},
    {ui::kL4Id, "STATIC", SS_LEFT, 0, {60, 45, 1830, 255}, "Example Description", FontKind::HeadingBold},
    {ui::kL7Id, "STATIC", SS_LEFT, 0, {45, 1170, 7470, 855},
     "DdeClientTransaction, DdeConnect, DdeCreateDataHandle , DdeCreateStringHandle, "
     "DdeDisconnect, DdeFreeDataHandle , DdeFreeStringHandle, DdeGetData, DdeGetLastError, "
     "DdeInitialize, DdeNameService, DdePostAdvise , DdeQueryString , DdeUninitialize",
     FontKind::Mono, RGB(128, 0, 0)},
    {ui::kL6Id, "STATIC", SS_LEFT, 0, {60, 930, 1830, 255}, "API", FontKind::HeadingBold},
}};

std::string AlreadyRunningText() {
  return std::string("A DDE server named \"") + std::string(core::kServiceName) + "\" with topic \"" +
         std::string(core::kTopicName) + "\" is already running.";
}

}  // namespace

ServerWindow::ServerWindow(HINSTANCE instance)
    : instance_(instance), dpi_(ui::ScreenDpi()), fonts_(dpi_) {}

ServerWindow::~ServerWindow() {
  if (Module().form == this) Module().form = nullptr;
}

bool ServerWindow::Create() {
  HICON icon = LoadIconA(instance_, MAKEINTRESOURCEA(IDI_APP));
  if (CreateForm(instance_, kFormClass, icon, kClientWidthTwips, kClientHeightTwips, dpi_) == nullptr) return false;
  CreateControls();
  return true;
}

void ServerWindow::CreateControls() {
  logo_.reset(ui::LoadGifResource(instance_, IDR_LOGO_GIF));
  HCURSOR hand = LoadCursorA(instance_, MAKEINTRESOURCEA(IDC_LINK_HAND));
  ui::CreateBannerAndPanel(hwnd(), fonts_, dpi_, logo_.get(), hand, kP1, kPanelLabels);
  ui::CreateControls(hwnd(), kFormControls, fonts_, dpi_);

  HWND text1 = GetDlgItem(hwnd(), kText1Id);
  command1_ = GetDlgItem(hwnd(), kCommand1Id);
  command2_ = GetDlgItem(hwnd(), kCommand2Id);
  // The data window holds whatever a poke brings, however long.
  SendMessageA(text1, EM_SETLIMITTEXT, 0, 0);
  data_.Attach(text1, true, [this](bool wrapWords) { return RecreateText1(wrapWords); });
}

StartOutcome ServerWindow::Load() {
  Module1& module = Module();
  module.form = this;

  SetWindowTextA(command1_, "Advice");
  SetWindowTextA(command2_, "Clear");
  SetWindowTextA(hwnd(), kAppTitle);

  if (LOWORD(DdeInitializeA(&module.idInst, DdeCallback, dde::kServerInitFlags, 0)) != DMLERR_NO_ERROR) {
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    return StartOutcome::WithoutDde;
  }

  hszService_ = dde::StringHandle(module.idInst, core::kServiceName.data());
  hszTopic_ = dde::StringHandle(module.idInst, core::kTopicName.data());
  module.hszAdvise = dde::StringHandle(module.idInst, core::kAdviseItem.data());
  module.hszRequest = dde::StringHandle(module.idInst, core::kRequestItem.data());

  // Both steps, always: the probe's connection restores a serving copy's
  // window, and the guard catches a copy whose start-up runs beside ours.
  const bool anotherCopyHoldsGuard = !singleCopy_.Acquire();
  const bool anotherCopyServing = DdeConnect(module.idInst, hszService_.get(), hszTopic_.get(), nullptr) != nullptr;
  if (anotherCopyServing || anotherCopyHoldsGuard) {
    // The probe conversation ends with the instance at shut-down.
    MessageBoxA(hwnd(), AlreadyRunningText().c_str(), kAppTitle, MB_OK | MB_ICONEXCLAMATION);
    DestroyWindow(hwnd());
    return StartOutcome::Refused;
  }

  nameRegistered_ = DdeNameService(module.idInst, hszService_.get(), nullptr, DNS_REGISTER) != nullptr;
  ShowWindow(hwnd(), SW_SHOWMINIMIZED);
  return nameRegistered_ ? StartOutcome::Serving : StartOutcome::ServingWithoutName;
}

void ServerWindow::Terminate() {
  Module1& module = Module();
  if (nameRegistered_) {
    DdeNameService(module.idInst, hszService_.get(), nullptr, DNS_UNREGISTER);
    nameRegistered_ = false;
  }
  singleCopy_.Release();
  if (module.idInst != 0) {
    module.replies.Clear();
    hszService_.reset();
    hszTopic_.reset();
    module.hszAdvise.reset();
    module.hszRequest.reset();
    DdeUninitialize(module.idInst);
    module.idInst = 0;
    module.repair.SettlePredictions();  // counted before the counts are written at exit
  }
  module.form = nullptr;
}

// An edit control cannot switch word wrapping once made, so a new one takes
// the old one's place, ID, font and place in the tab order.
HWND ServerWindow::RecreateText1(bool wrapWords) {
  const ControlRow& row = kText1Row;
  const RECT r = ui::ToPixels(row.rect, dpi_);
  const DWORD style = WS_CHILD | WS_VISIBLE | row.style | (wrapWords ? 0 : ES_AUTOHSCROLL);
  HWND replacement = CreateWindowExA(row.exStyle, row.className, "", style, r.left, r.top, r.right - r.left,
                                     r.bottom - r.top, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                                     instance_, nullptr);
  if (replacement == nullptr) return nullptr;  // keep the old one; it still holds any text
  HWND old = data_.control();
  SendMessageA(replacement, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(row.font)), FALSE);
  SendMessageA(replacement, EM_SETLIMITTEXT, 0, 0);
  SetWindowPos(replacement, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const bool hadFocus = GetFocus() == old;
  DestroyWindow(old);
  if (hadFocus) SetFocus(replacement);
  return replacement;
}

void ServerWindow::SetAdviceEnabled(bool enabled) { EnableWindow(command1_, enabled ? TRUE : FALSE); }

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
  PostAdviseToAllLoops(module.idInst, module.adviseLinks, [&module] { module.repair.SettlePredictions(); });
}

// A person pressed it: the box shows the empty text at once.
void ServerWindow::OnClear() {
  data_.SetText(std::string());
  data_.BringDisplayUpToDate();
}

void ServerWindow::OnCommand(int id, int code) {
  if (id == kText1Id && code == EN_CHANGE) data_.MarkChangedOutside();
  if (id == kCommand1Id && code == BN_CLICKED) OnAdvice();
  if (id == kCommand2Id && code == BN_CLICKED) OnClear();
  if (id == ui::kL8Id && code == STN_CLICKED) ui::OpenWebAddress();
}

LRESULT ServerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      if (LRESULT brush = 0; ui::ColorFormLabel(wParam, lParam, brush)) return brush;
      break;
    case WM_DESTROY:
      Terminate();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace server
