#pragma once
// The lines serve writes: one a line on standard output for each thing a
// client did, names and bytes escaped as --show prints them (so a script
// can split a line at its blanks), and its messages for standard error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core::ddecmd {

std::string PokeEvent(std::string_view item, std::string_view value);
std::string ExecuteEvent(std::string_view command);
std::string ConnectEvent(std::string_view topic);
std::string DisconnectEvent();
// `format` as --format names it: text, unicode, a number or a registered name.
std::string AdviseStartEvent(std::string_view item, std::string_view format);
std::string AdviseStopEvent(std::string_view item);

// The event as written, with its line end; with `elapsedMs` (--verbose)
// the seconds since serving began before it, e.g. "1.250 disconnect\n".
std::string EventLine(std::optional<std::uint64_t> elapsedMs, std::string_view event);

// Standard error, each a whole line.
std::string MalformedInputMessage(std::uint64_t lineNumber, std::string_view why);
std::string TooLongInputMessage(std::uint64_t lineNumber, std::size_t longest);
std::string DroppedEventsMessage(std::uint64_t dropped);

}  // namespace core::ddecmd
