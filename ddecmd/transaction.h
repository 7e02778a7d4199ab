#pragma once
// One request, poke or execute on a conversation of its own.

#include <string>
#include <vector>

#include "core/ddecmd_arguments.h"
#include "core/ddecmd_outcome.h"

namespace ddecmd {

core::ddecmd::ExitStatus RunTransaction(const core::ddecmd::Options& options,
                                        const std::vector<std::wstring>& wideArguments);

}  // namespace ddecmd
