#pragma once
// A line of serve's standard input: "ITEM VALUE", both in the escapes that
// --show prints (core/byte_display.h), so that any bytes can be set.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core::ddecmd {

// The longest line the reader takes, without its line end: any value of
// 16 MiB with every byte written as \xNN, after any item name so written
// and the blank.  A longer line is refused whole, never cut.
inline constexpr std::size_t kLongestValueBytes = std::size_t{16} << 20;
inline constexpr std::size_t kLongestLineBytes = 4 * kLongestValueBytes + 4 * 255 + 1;

// The bytes behind escaped text: "\\", "\0", "\r", "\n", "\t" and "\xNN"
// (either case of hex digit); every other byte stands for itself.  Nothing
// for a backslash that starts no escape, with the reason in `why`.
std::optional<std::string> UnescapeBytes(std::string_view text, std::string& why);

struct InputLine {
  std::string item;
  std::string value;
};

struct InputLineParse {
  std::optional<InputLine> line;
  std::string error;  // why the line changes nothing, when line is empty
};

// `text` is a line without its "\n"; a "\r" before it (a line end written
// by a Windows program) is no part of the value.  The item is everything
// before the first blank, the value everything after it, and a line of an
// item alone sets the empty value.
InputLineParse ParseInputLine(std::string_view text);

// The line that sets `item` to an advise update, for `advise --lines`
// feeding a serve: in a text format the text up to its first zero byte
// (Zumbrel's updates end with a trailer of zero bytes, which is no part of
// the text), in any other format exactly the bytes.
std::string RelayLine(std::string_view item, std::string_view update, bool text);

}  // namespace core::ddecmd
