#include "core/ddecmd_command_word.h"

#include <algorithm>

namespace core::ddecmd {

bool CommandWordIs(const std::vector<std::string>& arguments, std::string_view word,
                   std::span<const std::string_view> valueOptions) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") return i + 1 < arguments.size() && arguments[i + 1] == word;
    if (argument.empty() || argument[0] != '-' || argument == "-") return argument == word;
    if (std::find(valueOptions.begin(), valueOptions.end(), argument) != valueOptions.end()) ++i;
  }
  return false;
}

}  // namespace core::ddecmd
