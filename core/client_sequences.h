#pragma once
// The client window's event sequences, each as the ordered operations that
// the window applies.  Selecting the first entry runs the item-selection rule
// at once, so its operations follow that selection in the list.

#include "core/client_controls.h"
#include "core/client_input.h"
#include "core/contract.h"

namespace core {

// The selector's list, in the order the load sequence adds it.
inline constexpr std::array<std::string_view, 4> kItemEntries{kNoItem, kAdviseItem, kPokeItem,
                                                              kRequestItem};

Operations LoadSequence(const ControlState& state);
Operations InitializeSequence(const ControlState& state);
Operations UnInitializeSequence(const ControlState& state);
Operations ClearSequence(const ControlState& state);

// What a successful advise start or stop does to the two advise buttons.
Operations AdviseStarted();
Operations AdviseStopped();

}  // namespace core
