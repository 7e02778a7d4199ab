#pragma once
// What every ddecmd command line shares: which command it asks for, before
// it is parsed (its first argument that is neither an option nor the
// value of one), and where an option's value stands.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core::ddecmd {

// `valueOptions`: the options whose value follows them as an argument.
bool CommandWordIs(const std::vector<std::string>& arguments, std::string_view word,
                   std::span<const std::string_view> valueOptions);

// The value of the option at `arguments[i]`: after its "=" (`equals`, or
// npos), else the next argument, which `i` then moves to; none when there
// is neither.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, std::size_t& i, std::size_t equals);

}  // namespace core::ddecmd
