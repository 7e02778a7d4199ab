#pragma once
// The client window's controls as a model: which are enabled, what the
// selector shows, and the flag of the last advise button pressed.  Every rule
// of the window is a function from this model to a list of operations that the
// window applies in order; nothing here sees a window.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// In the order the window creates them, which is also the order a sweep over
// the window's controls meets them.
enum class Control {
  Form1,     // the window
  Combo1,    // item selector
  Command1,  // "Initialize"
  Command2,  // "Execute"
  Command3,  // "Poke"
  Command4,  // "Request"
  Command5,  // "UnInitialize"
  Command6,  // "StartAdvice"
  Command7,  // "StopAdvice"
  Command8,  // "Clear"
  Text1,     // service name box
  Text2,     // topic name box
  Text3,     // data box
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Text3) + 1;

enum class ControlKind { Form, ComboBox, Button, TextBox };
ControlKind KindOf(Control control);

enum class Op {
  SetText,
  Enable,
  Disable,
  AddEntry,           // append `text` to the selector's list
  SelectFirstEntry,   // the selector's text becomes its first entry
  InitializeInstance, // the DDE step of "Initialize"
  UninitializeInstance,
};

struct Operation {
  Op op;
  Control control;
  std::string_view text = {};  // always a literal of the program
  friend bool operator==(const Operation&, const Operation&) = default;
};

using Operations = std::vector<Operation>;

struct ControlState {
  std::array<bool, kControlCount> enabled;
  std::string selectorText;
  bool adviseActive = false;

  bool IsEnabled(Control c) const { return enabled[static_cast<std::size_t>(c)]; }
  friend bool operator==(const ControlState&, const ControlState&) = default;
};

// Every control enabled, as the window creates them.
ControlState CreatedState();

// The model after the operations; the DDE steps change nothing in it.
ControlState Apply(ControlState state, std::span<const Operation> operations);

}  // namespace core
