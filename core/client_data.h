#pragma once
// What the client shows of the data it receives.

#include <cstddef>
#include <optional>
#include <string_view>

namespace core {

// A text box ends at its first zero byte, so the shown text does too.
std::string_view ShownText(std::string_view bytes);

// How many leading bytes of an advise block of `size` bytes are shown: all
// but the three that close every update, none of a block of three or fewer.
// nullopt for an empty block, which leaves the data box as it was.
std::optional<std::size_t> AdviseShownLength(std::size_t size);

// The text an advise block puts into the data box; nullopt keeps the box.
std::optional<std::string_view> AdviseText(std::string_view block);

}  // namespace core
