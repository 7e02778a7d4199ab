#pragma once
// The item-selection rule: what picking an entry of the selector (or the
// program selecting one) does to the five transaction buttons.

#include <string_view>

#include "core/client_controls.h"

namespace core {

// The operations for the selector's current text, in the order they are set.
// A text that is no entry of the list changes nothing.
Operations ItemSelectionRule(std::string_view selectorText, bool adviseActive);

}  // namespace core
