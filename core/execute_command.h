#pragma once

#include <optional>
#include <string_view>

#include "core/window_state.h"

namespace core {

// The window state an execute command asks for, or nothing when the data is
// not one of "MAX", "MIN", "NORMAL" (in any letter case).  Clients commonly
// end the command with a zero byte, so the command is the text before the
// first zero byte; anything else beside the command (a blank, a line break, a
// longer word) matches nothing.
std::optional<WindowState> ParseExecuteCommand(std::string_view data);

}  // namespace core
