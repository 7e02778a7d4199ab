#pragma once
// Bytes made readable: escaped on one line, or as a hex dump with offsets.
// Neither loses a byte, and neither lets a byte through that a console
// would act on.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Printable ASCII (0x20 to 0x7E) stays as it is, except the backslash;
// "\\", "\0", "\r", "\n" and "\t" stand for their bytes, and every other
// byte is "\xNN" with two lowercase hex digits.  Every escape has a fixed
// length, so the text reads back unambiguously.
std::string EscapeBytes(std::string_view bytes);

// A DDE name as a message shows it: escaped, blanks kept.
std::string ShowName(std::string_view name);

// A name as one field of a line that scripts split at blanks: escaped, and
// blanks as "\x20".
std::string NameField(std::string_view name);

// A service and its topic as "SERVICE|TOPIC": each escaped, and a bar in
// either as "\x7c", so the one bar left is the separator.
std::string ShowPair(std::string_view service, std::string_view topic);

// Sixteen bytes a line: an eight-digit hex offset, the bytes in hex (an
// extra blank after the eighth) and the printable ones between bars, then a
// last line with the total size as an offset.  Nothing for no bytes but
// that last line.
std::string HexDump(std::string_view bytes);

// One line for an advise update: seconds since the watch began (with
// milliseconds), the item, the size in bytes and the escaped bytes, e.g.
// "1.250 MyAdvise 6 abc\0\0\0".  `bytes` empty and `warm` set: the line says
// "warm" in place of the size and the bytes.
std::string UpdateLine(std::uint64_t elapsedMs, std::string_view item, std::string_view bytes, bool warm);

}  // namespace core
