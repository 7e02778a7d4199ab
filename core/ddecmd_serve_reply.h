#pragma once
// The bytes serve answers with and takes, as pure functions of an item's
// value.  A value is bytes; in the text formats it goes out followed by one
// zero byte (one zero character in Unicode text) unless the terminator is
// left off, in the extra format exactly as it is.

#include <string>
#include <string_view>

namespace core::ddecmd {

// The formats serve answers in; every other one is refused.
enum class ServedFormat { kText, kUnicode, kExtra };

// CF_TEXT: the value, then a zero byte when `terminator`.
std::string TextReply(std::string_view value, bool terminator);

// CF_UNICODETEXT from the value already converted to UTF-16 (as Zumbrel's
// replies are): little-endian, then a zero character when `terminator`.
std::string UnicodeReply(std::u16string_view text, bool terminator);

// What a poke sets, taken from its data: text up to its first zero byte;
// the extra format's bytes whole.  Unicode pokes are converted first and
// come here as ANSI text.
std::string_view PokedValue(std::string_view data, ServedFormat format);

// An execute's command: its bytes up to the first zero byte.
std::string_view ExecutedCommand(std::string_view data);

// The System topic's items, as clients expect them: lists with a tab
// between names.
enum class SystemItem { kTopics, kSysItems, kFormats };
inline constexpr std::string_view kSystemTopic = "System";
std::string SystemItemText(SystemItem item, std::string_view topic, std::string_view extraFormat);

}  // namespace core::ddecmd
