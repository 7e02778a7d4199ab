#pragma once
// `ddecmd monitor`: every DDE message between the desktop's programs, one
// line each on standard output, until Ctrl+C (or --duration).  Its exit
// status is a core::ddecmd::ExitStatus: 0 once it ends so, 64 for bad
// arguments, 5 when it cannot watch (no hook DLL beside it, or too many
// monitors already).

#include <string>
#include <vector>

#include "ddecmd/stop_signal.h"

namespace ddecmd {

int Monitor(const std::vector<std::string>& arguments, const StopSignal& stop);

}  // namespace ddecmd
