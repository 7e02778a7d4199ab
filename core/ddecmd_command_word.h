#pragma once
// Which command a ddecmd command line asks for, before it is parsed: its
// first argument that is neither an option nor the value of one.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core::ddecmd {

// `valueOptions`: the options whose value follows them as an argument.
bool CommandWordIs(const std::vector<std::string>& arguments, std::string_view word,
                   std::span<const std::string_view> valueOptions);

}  // namespace core::ddecmd
