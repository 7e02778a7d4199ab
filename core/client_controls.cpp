#include "core/client_controls.h"

#include "core/client_input.h"

namespace core {

ControlKind KindOf(Control control) {
  switch (control) {
    case Control::Form1: return ControlKind::Form;
    case Control::Combo1: return ControlKind::ComboBox;
    case Control::Text1:
    case Control::Text2:
    case Control::Text3: return ControlKind::TextBox;
    default: return ControlKind::Button;
  }
}

ControlState CreatedState() {
  ControlState state;
  state.enabled.fill(true);
  return state;
}

ControlState Apply(ControlState state, std::span<const Operation> operations) {
  for (const Operation& o : operations) {
    auto& enabled = state.enabled[static_cast<std::size_t>(o.control)];
    switch (o.op) {
      case Op::Enable: enabled = true; break;
      case Op::Disable: enabled = false; break;
      case Op::SetText:
        if (o.control == Control::Combo1) state.selectorText = o.text;
        break;
      case Op::SelectFirstEntry: state.selectorText = kNoItem; break;
      case Op::AddEntry:
      case Op::InitializeInstance:
      case Op::UninitializeInstance: break;
    }
  }
  return state;
}

}  // namespace core
