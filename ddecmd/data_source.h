#pragma once
// The bytes of a poke's DATA or an execute's COMMAND: the argument, a file
// (@path) or standard input (-).

#include <optional>
#include <string>
#include <vector>

#include "core/ddecmd_arguments.h"

namespace ddecmd {

// In unicode, UTF-16LE bytes: an argument from its wide form, a file or
// standard input converted from the ANSI code page.  Nothing when it cannot
// be read, with the reason in `why`.
std::optional<std::string> ReadData(const core::ddecmd::DataArgument& data, bool unicode,
                                    const std::vector<std::wstring>& wideArguments, std::string& why);

}  // namespace ddecmd
