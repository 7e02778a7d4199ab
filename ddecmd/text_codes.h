#pragma once
// Text between the ANSI code page and UTF-16 (CF_UNICODETEXT's bytes,
// little-endian), and the command line in its wide form: Wine hands argv
// over already converted to ANSI, so text outside the code page is only
// whole there.

#include <string>
#include <string_view>
#include <vector>

#include "core/ddecmd_arguments.h"
#include "dde/ddeml.h"

namespace ddecmd {

std::vector<std::wstring> WideArguments();  // without the program's name
std::string AnsiFromWide(std::wstring_view text);

std::string Utf16Bytes(std::wstring_view text);
std::string Utf16FromAnsi(std::string_view ansi);
// The bytes must be whole UTF-16 units.
std::string AnsiFromUtf16(std::string_view bytes);

// The clipboard format number of --format; 0 when a name cannot be registered.
UINT ClipboardFormat(const core::ddecmd::Format& format);

}  // namespace ddecmd
