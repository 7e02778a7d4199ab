#pragma once
// ddecmd SERVICE TOPIC advise ITEM...: one advise loop per item, each update
// a line as it arrives, until Ctrl+C, --count, --duration or the server goes.
// A stop before every loop runs is an interruption; once they run, the end.

#include "core/ddecmd_arguments.h"
#include "core/ddecmd_outcome.h"
#include "ddecmd/stop_signal.h"

namespace ddecmd {

core::ddecmd::ExitStatus WatchAdvise(const core::ddecmd::Options& options, const StopSignal& stop);

}  // namespace ddecmd
