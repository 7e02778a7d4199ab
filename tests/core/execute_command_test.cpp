#include "core/execute_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;
using core::WindowState;

TEST(ExecuteCommand, MatchesTheThreeCommandsWholeInAnyCase) {
  struct Case {
    std::string data;
    std::optional<WindowState> state;
  };
  const Case cases[] = {
      {"MAX", WindowState::Maximized},
      {"max", WindowState::Maximized},
      {"Min", WindowState::Minimized},
      {"nOrMaL", WindowState::Normal},
      {"MAX\0"s, WindowState::Maximized},  // zero-terminated, as standard clients send it
      {"MIN\0junk"s, WindowState::Minimized},
      {"", std::nullopt},
      {"\0MAX"s, std::nullopt},
      {" MAX", std::nullopt},
      {"MAX ", std::nullopt},
      {"MAX\r\n", std::nullopt},
      {"MAXIMIZE", std::nullopt},
      {"MA", std::nullopt},
      {"NORMAL.", std::nullopt},
      {"\xCD\xC1X", std::nullopt},  // bytes beyond ASCII never fold onto letters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ParseExecuteCommand(c.data), c.state) << '"' << c.data << '"';
  }
}

}  // namespace
