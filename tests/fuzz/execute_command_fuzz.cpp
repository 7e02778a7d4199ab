// Any bytes as execute data: a command is recognised whatever its letter
// case, only as the whole text before the first zero byte, and only when
// that text is one of the three words.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/execute_command.h"

namespace {

std::string SwapAsciiCase(std::string_view text) {
  std::string swapped(text);
  for (char& c : swapped) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return swapped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto state = core::ParseExecuteCommand(bytes);

  if (core::ParseExecuteCommand(SwapAsciiCase(bytes)) != state) std::abort();

  const std::string_view command = bytes.substr(0, bytes.find('\0'));
  if (core::ParseExecuteCommand(command) != state) std::abort();
  if (core::ParseExecuteCommand(std::string(command) + '\0' + "tail") != state) std::abort();

  if (state) {
    if (command.size() != 3 && command.size() != 6) std::abort();
    for (char c : command) {
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) std::abort();
    }
    // Anything more than the word, even a blank, is no command.
    if (core::ParseExecuteCommand(std::string(command) + ' ')) std::abort();
    if (core::ParseExecuteCommand(' ' + std::string(command))) std::abort();
  }
  return 0;
}
