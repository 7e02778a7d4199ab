// Any bytes as the data window's text, as poke data and as an execute
// command: the reply rules hold for all of them.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/execute_command.h"
#include "core/server_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string request(core::ReplyText(bytes));
  const std::string advise = core::AdviseUpdate(bytes);
  if (request.empty()) std::abort();
  if (advise != request + std::string(3, '\0')) std::abort();
  if (!bytes.empty() && request != bytes) std::abort();

  const std::string_view shown = core::PokeText(bytes);
  if (shown.find('\0') != std::string_view::npos || bytes.substr(0, shown.size()) != shown) std::abort();

  // Unicode poke data: its characters before the first zero character.
  const std::u16string characters = core::UnicodePokeText(bytes);
  if (characters.size() > size / 2 || characters.find(u'\0') != std::u16string::npos) std::abort();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (characters[i] != (data[2 * i] | data[2 * i + 1] << 8)) std::abort();
  }
  if (characters.size() < size / 2 && (data[2 * characters.size()] | data[2 * characters.size() + 1]) != 0) {
    std::abort();
  }

  // A command is recognised only when the text before any zero byte is one
  // of the three words.
  if (core::ParseExecuteCommand(bytes)) {
    const std::size_t length = bytes.find('\0') == std::string_view::npos ? bytes.size() : bytes.find('\0');
    if (length != 3 && length != 6) std::abort();
  }
  return 0;
}
