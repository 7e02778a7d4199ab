// The item-selection rule, alone and inside any sequence of what a user can
// do to the window: the rule touches only the five transaction buttons, and
// the window's buttons never reach a state its rules cannot explain.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/client_item_rule.h"
#include "core/client_sequences.h"

namespace {

using core::Control;
using core::Op;

bool IsTransactionButton(Control c) {
  return c == Control::Command2 || c == Control::Command3 || c == Control::Command4 || c == Control::Command6 ||
         c == Control::Command7;
}

void CheckRule(std::string_view text, bool adviseActive) {
  const core::Operations operations = core::ItemSelectionRule(text, adviseActive);
  bool isEntry = false;
  for (std::string_view entry : core::kItemEntries) isEntry = isEntry || entry == text;
  if (!isEntry) {
    if (!operations.empty()) std::abort();
    return;
  }
  int enables = 0;
  for (const core::Operation& o : operations) {
    if (!IsTransactionButton(o.control) || (o.op != Op::Enable && o.op != Op::Disable)) std::abort();
    enables += o.op == Op::Enable ? 1 : 0;
  }
  if (enables != 1 || operations.size() < 4) std::abort();
}

// The one of Execute, Poke and Request that the selected item enables.
Control ButtonOf(std::string_view item) {
  if (item == core::kNoItem) return Control::Command2;
  if (item == core::kPokeItem) return Control::Command3;
  if (item == core::kRequestItem) return Control::Command4;
  return Control::Form1;  // "MyAdvise": none of the three
}

// Before the first Initialize the boxes are open and a pick runs the rule
// as ever; from then on the instance decides.
void CheckWindow(const core::ControlState& s, bool everInitialized) {
  using enum Control;
  const bool initialized = !s.IsEnabled(Command1);
  if (s.IsEnabled(Command5) != initialized || s.IsEnabled(Command8) != initialized) std::abort();
  if (!everInitialized) return;
  for (Control box : {Combo1, Text1, Text2, Text3}) {
    if (s.IsEnabled(box) != initialized) std::abort();
  }
  for (Control button : {Command2, Command3, Command4}) {
    const bool expected = initialized && button == ButtonOf(s.selectorText);
    if (s.IsEnabled(button) != expected) std::abort();
  }
  if (!initialized && (s.IsEnabled(Command6) || s.IsEnabled(Command7))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  CheckRule(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), (data[0] & 1) != 0);

  // Each byte is one thing a user does; what a disabled control cannot do is
  // skipped, as it would be at the window.
  using enum Control;
  core::ControlState s = core::Apply(core::CreatedState(), core::LoadSequence(core::CreatedState()));
  bool everInitialized = false;
  CheckWindow(s, everInitialized);
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t action = data[i] % 9;
    const bool succeeds = (data[i] & 0x80) != 0;  // for the advise buttons
    if (action < 4) {
      if (!s.IsEnabled(Combo1)) continue;
      s.selectorText = core::kItemEntries[action];
      s = core::Apply(s, core::ItemSelectionRule(s.selectorText, s.adviseActive));
    } else if (action == 4 && s.IsEnabled(Command1)) {
      s = core::Apply(s, core::InitializeSequence(s));
      everInitialized = true;
    } else if (action == 5 && s.IsEnabled(Command5)) {
      s = core::Apply(s, core::UnInitializeSequence(s));
    } else if (action == 6 && s.IsEnabled(Command8)) {
      s = core::Apply(s, core::ClearSequence(s));
    } else if (action == 7 && s.IsEnabled(Command6)) {
      if (succeeds) s = core::Apply(s, core::AdviseStarted());
      s.adviseActive = true;
    } else if (action == 8 && s.IsEnabled(Command7)) {
      if (succeeds) s = core::Apply(s, core::AdviseStopped());
      s.adviseActive = false;
    }
    CheckWindow(s, everInitialized);
  }
  return 0;
}
