#include "client/client_window.h"

#include <array>

#include "client/client_ids.h"
#include "client/form_layout.h"
#include "client/module1.h"
#include "core/client_item_rule.h"
#include "core/client_sequences.h"
#include "core/twips.h"
#include "ui/window_text.h"

namespace client {
namespace {

// The model's control IDs, in the model's order; Form1 is the window itself (0).
constexpr std::array<int, core::kControlCount> kIdOf{
    0,           kCombo1Id,   kCommand1Id, kCommand2Id, kCommand3Id, kCommand4Id, kCommand5Id,
    kCommand6Id, kCommand7Id, kCommand8Id, kText1Id,    kText2Id,    kText3Id,
};

// The closed combo's height follows its selection field's height, by a
// margin that differs between systems: measured, not assumed.
void FitClosedHeight(HWND combo, int pixels) {
  int field = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int attempt = 0; attempt < 3 && field > 0; ++attempt) {
    RECT r{};
    GetWindowRect(combo, &r);
    const int missing = pixels - (r.bottom - r.top);
    if (missing == 0) return;
    field += missing;
    SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

}  // namespace

ClientWindow::ClientWindow(HINSTANCE instance) : Form(instance) {}

ClientWindow::~ClientWindow() {
  if (Module().form == this) Module().form = nullptr;
}

bool ClientWindow::Create() {
  if (!CreateForm(kLayout)) return false;
  ApplyOperations(core::LoadSequence(Snapshot()));
  Module().form = this;
  return true;
}

void ClientWindow::OnControlsCreated() {
  for (std::size_t i = 0; i < core::kControlCount; ++i) {
    const int id = kIdOf[i];
    controls_[i] = id == 0 ? hwnd() : GetDlgItem(hwnd(), id);
  }
  FitClosedHeight(ControlOf(core::Control::Combo1), core::TwipsToPixels(kCombo1Twips, dpi().y));
  // A request reply or advise update may be megabytes long; keep it whole.
  ui::RemoveTextLimit(ControlOf(core::Control::Text3));
}

void ClientWindow::ShowAdviseData(std::string_view text) { ui::SetText(ControlOf(core::Control::Text3), text); }

void ClientWindow::OnShutDown() {
  Module().form = nullptr;
  UninitializeInstance();
}

HWND ClientWindow::ControlOf(core::Control control) const {
  return controls_[static_cast<std::size_t>(control)];
}

std::string ClientWindow::TextOf(core::Control control) const { return ui::WindowText(ControlOf(control)); }

core::ControlState ClientWindow::Snapshot() const {
  core::ControlState state;
  for (std::size_t i = 0; i < core::kControlCount; ++i) {
    state.enabled[i] = IsWindowEnabled(controls_[i]) != FALSE;
  }
  state.selectorText = TextOf(core::Control::Combo1);
  state.adviseActive = adviseActive_;
  return state;
}

void ClientWindow::ApplyOperations(const core::Operations& operations) {
  KeepingFocus([&] { ApplyEach(operations); });
}

void ClientWindow::ApplyEach(const core::Operations& operations) {
  for (const core::Operation& o : operations) {
    HWND control = ControlOf(o.control);
    switch (o.op) {
      case core::Op::SetText: ui::SetText(control, o.text); break;
      case core::Op::Enable: EnableWindow(control, TRUE); break;
      case core::Op::Disable: EnableWindow(control, FALSE); break;
      case core::Op::AddEntry:
        SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(o.text).c_str()));
        break;
      // Win32 sends no CBN_SELCHANGE for this; the rule's operations follow
      // in the list instead.
      case core::Op::SelectFirstEntry: SendMessageA(control, CB_SETCURSEL, 0, 0); break;
      case core::Op::InitializeInstance: InitializeInstance(); break;
      case core::Op::UninitializeInstance: UninitializeInstance(); break;
    }
  }
}

void ClientWindow::OnItemPicked() {
  // The edit part shows the pick only after this notification: read the list.
  HWND combo = ControlOf(core::Control::Combo1);
  const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  ApplyOperations(core::ItemSelectionRule(text, adviseActive_));
}

void ClientWindow::OnInitialize() { ApplyOperations(core::InitializeSequence(Snapshot())); }

void ClientWindow::OnUnInitialize() { ApplyOperations(core::UnInitializeSequence(Snapshot())); }

void ClientWindow::OnClear() { ApplyOperations(core::ClearSequence(Snapshot())); }

void ClientWindow::OnCommand(int id, UINT code) {
  if (id == kCombo1Id) {
    if (code == CBN_SELCHANGE) OnItemPicked();
    return;
  }
  if (code != BN_CLICKED || inTransaction_) return;
  switch (id) {
    case kCommand1Id: OnInitialize(); break;
    case kCommand2Id: OnExecute(); break;
    case kCommand3Id: OnPoke(); break;
    case kCommand4Id: OnRequest(); break;
    case kCommand5Id: OnUnInitialize(); break;
    case kCommand6Id: OnStartAdvice(); break;
    case kCommand7Id: OnStopAdvice(); break;
    case kCommand8Id: OnClear(); break;
    default: break;
  }
}

}  // namespace client
