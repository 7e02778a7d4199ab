#pragma once
// ddecmd SERVICE TOPIC advise ITEM...: one advise loop per item, each update
// a line as it arrives, until Ctrl+C, --count, --duration or the server goes.

#include "core/ddecmd_arguments.h"
#include "core/ddecmd_outcome.h"

namespace ddecmd {

core::ddecmd::ExitStatus WatchAdvise(const core::ddecmd::Options& options);

}  // namespace ddecmd
