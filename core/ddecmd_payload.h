#pragma once
// The bytes ddecmd sends and the bytes it writes: terminators added to what
// goes out, a trailing zero dropped from what came back on request, and the
// form a reply takes on standard output.

#include <optional>
#include <string>
#include <string_view>

#include "core/ddecmd_arguments.h"

namespace core::ddecmd {

// A poke in text or unicode ends with its zero (one byte, or one UTF-16
// character), as CF_TEXT and CF_UNICODETEXT define their end; in any other
// format, or with --no-terminator, it is the bytes alone.  `bytes` are
// already in the format's encoding (UTF-16LE for unicode).
std::string PokeBytes(FormatKind format, std::string_view bytes, bool noTerminator);

// An execute command with its terminating zero byte, as standard clients
// send it, unless --no-terminator.  Nothing when that leaves no byte: the
// DDEML refuses an empty command itself.
std::optional<std::string> ExecuteBytes(std::string_view command, bool noTerminator);

// A reply without its last zero: one byte, or in unicode one UTF-16
// character.  Anything else is left as it came.
std::string StripTrailingZero(FormatKind format, std::string reply);

enum class Presentation { kRaw, kShow, kHex };

// --show, --hex and --raw as given; without one, raw unless standard output
// is a console, where raw bytes would pass through its code page.
Presentation ChoosePresentation(Output output, bool toConsole);

// What goes to standard output: the bytes alone, or a readable line or dump.
std::string Render(Presentation presentation, std::string_view reply);

}  // namespace core::ddecmd
