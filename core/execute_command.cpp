#include "core/execute_command.h"

#include <array>
#include <utility>

#include "core/text_before_zero.h"

namespace core {
namespace {

struct Command {
  std::string_view name;  // upper case
  WindowState state;
};

constexpr std::array<Command, 3> kCommands{{
    {"MAX", WindowState::Maximized},
    {"MIN", WindowState::Minimized},
    {"NORMAL", WindowState::Normal},
}};

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsUpper(std::string_view text, std::string_view upperName) {
  if (text.size() != upperName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiUpper(text[i]) != upperName[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<WindowState> ParseExecuteCommand(std::string_view data) {
  const std::string_view command = TextBeforeZero(data);
  for (const Command& c : kCommands) {
    if (EqualsUpper(command, c.name)) return c.state;
  }
  return std::nullopt;
}

}  // namespace core
