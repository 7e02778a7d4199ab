#include "core/client_sequences.h"

#include "core/client_input.h"
#include "core/client_item_rule.h"
#include "core/contract.h"

namespace core {
namespace {

using enum Control;

struct Caption {
  Control control;
  std::string_view text;
};

constexpr std::array<Caption, 8> kButtonCaptions{{
    {Command1, "Initialize"},
    {Command2, "Execute"},
    {Command3, "Poke"},
    {Command4, "Request"},
    {Command5, "UnInitialize"},
    {Command6, "StartAdvice"},
    {Command7, "StopAdvice"},
    {Command8, "Clear"},
}};

void Append(Operations& to, const Operations& more) { to.insert(to.end(), more.begin(), more.end()); }

void SelectFirstEntry(Operations& operations, const ControlState& state) {
  operations.push_back({Op::SelectFirstEntry, Combo1});
  Append(operations, ItemSelectionRule(kItemEntries[0], state.adviseActive));
}

// For every control of the given kinds that is not yet in the wanted state.
template <typename KindFilter>
void Sweep(Operations& operations, const ControlState& state, bool enable, KindFilter takes) {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const auto control = static_cast<Control>(i);
    if (takes(KindOf(control)) && state.IsEnabled(control) != enable) {
      operations.push_back({enable ? Op::Enable : Op::Disable, control});
    }
  }
}

}  // namespace

Operations LoadSequence(const ControlState& state) {
  Operations operations{
      {Op::SetText, Text1, kServiceName},
      {Op::SetText, Text2, kTopicName},
      {Op::SetText, Text3, "Hello Server..."},
      {Op::SetText, Form1, "Quorla"},
  };
  for (std::string_view entry : kItemEntries) operations.push_back({Op::AddEntry, Combo1, entry});
  SelectFirstEntry(operations, state);
  for (const Caption& c : kButtonCaptions) operations.push_back({Op::SetText, c.control, c.text});
  operations.push_back({Op::Enable, Command1});
  for (Control c : {Command2, Command3, Command4, Command5, Command6, Command7, Command8}) {
    operations.push_back({Op::Disable, c});
  }
  return operations;
}

Operations InitializeSequence(const ControlState& state) {
  Operations operations{{Op::InitializeInstance, Form1}};
  Sweep(operations, state, true, [](ControlKind k) {
    return k == ControlKind::TextBox || k == ControlKind::ComboBox;
  });
  Append(operations, {{Op::Disable, Command1}, {Op::Enable, Command5}, {Op::Enable, Command8}});
  SelectFirstEntry(operations, state);
  return operations;
}

Operations UnInitializeSequence(const ControlState& state) {
  Operations operations{{Op::UninitializeInstance, Form1}};
  Sweep(operations, state, false, [](ControlKind k) {
    return k == ControlKind::Button || k == ControlKind::TextBox || k == ControlKind::ComboBox;
  });
  operations.push_back({Op::Enable, Command1});
  return operations;
}

Operations ClearSequence(const ControlState& state) {
  Operations operations;
  SelectFirstEntry(operations, state);
  operations.push_back({Op::SetText, Text3, ""});
  return operations;
}

Operations AdviseStarted() { return {{Op::Enable, Command7}, {Op::Disable, Command6}}; }

Operations AdviseStopped() { return {{Op::Disable, Command7}, {Op::Enable, Command6}}; }

}  // namespace core
