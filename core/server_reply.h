#pragma once
// The bytes the server sends and takes, as pure functions of the data window's
// text.  Text is ANSI bytes throughout: the window is an ANSI window.

#include <string>
#include <string_view>

namespace core {

// The text that requests and advise updates carry: the window's text, or the
// fixed notice when the window holds no characters at all.  A request's
// reply is this text alone, no terminating zero byte.  A view of the window
// text, which may be megabytes: the data handle is its one copy.
std::string_view ReplyText(std::string_view windowText);

// Advise update: the reply text followed by three zero bytes.
std::string AdviseUpdate(std::string_view windowText);

// The clipboard format number of Unicode text.  Requests and loops in it get
// the reply text as UTF-16; every other format gets the ANSI bytes.
inline constexpr unsigned kUnicodeTextFormat = 13;
enum class ReplyEncoding { Ansi, Utf16 };
ReplyEncoding ReplyEncodingFor(unsigned format);

// The same replies in little-endian UTF-16, from the reply text already
// converted: no terminator on a request; an advise update ends in four zero
// bytes, its three-byte trailer rounded up to whole characters.
std::string Utf16RequestReply(std::u16string_view replyText);
std::string Utf16AdviseUpdate(std::u16string_view replyText);

// The text a poke puts into the data window.  A text control ends at its first
// zero byte, so that is where the shown text ends too.
std::string_view PokeText(std::string_view data);

// The characters of a poke in Unicode text (little-endian UTF-16): up to the
// first zero character; an odd last byte is no character.  Read as ANSI
// bytes, such data would end after its first character.
std::u16string UnicodePokeText(std::string_view data);

bool IsRequestItem(std::string_view itemName);
bool IsPokeItem(std::string_view itemName);

}  // namespace core
