#pragma once
// ddecmd services: the service and topic pairs that answer, one a line,
// escaped as core::ShowPair does.

#include "core/ddecmd_arguments.h"
#include "core/ddecmd_outcome.h"
#include "ddecmd/stop_signal.h"

namespace ddecmd {

core::ddecmd::ExitStatus ListServices(const core::ddecmd::Options& options, const StopSignal& stop);

}  // namespace ddecmd
