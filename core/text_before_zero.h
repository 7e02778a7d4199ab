#pragma once

#include <string_view>

namespace core {

// The text up to the first zero byte, or all of it when there is none: what
// a zero-terminated string of the peer holds.
inline std::string_view TextBeforeZero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace core
