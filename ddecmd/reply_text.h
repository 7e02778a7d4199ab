#pragma once
// A reply or update as ddecmd writes it: --strip applied, and unicode
// converted to the ANSI code page.

#include <string>

#include "core/ddecmd_arguments.h"

namespace ddecmd {

// A unicode reply of an odd size is no UTF-16 text: it stays as it came,
// and `notText` says so.
std::string AsReceived(const core::ddecmd::Options& options, std::string reply, bool& notText);

}  // namespace ddecmd
