#pragma once
// One request, poke or execute on a conversation of its own.  A stop asked
// for before it is done (while the connection is waited for, or during the
// DDEML's own wait when that fails) ends it with an interruption.

#include <string>
#include <vector>

#include "core/ddecmd_arguments.h"
#include "core/ddecmd_outcome.h"
#include "ddecmd/stop_signal.h"

namespace ddecmd {

core::ddecmd::ExitStatus RunTransaction(const core::ddecmd::Options& options,
                                        const std::vector<std::wstring>& wideArguments, const StopSignal& stop);

}  // namespace ddecmd
