#pragma once
// `ddecmd serve`: the process becomes a DDE server of SERVICE|TOPIC (and
// the System topic) until Ctrl+C, the console closing or, with
// --exit-on-eof, the end of standard input.  Its exit status is one of
// core::ddecmd::ServeExit.

#include <string>
#include <vector>

#include "ddecmd/stop_signal.h"

namespace ddecmd {

// `arguments` in ANSI and in their wide form, without the program's name;
// `stop` ends the serving.
int Serve(const std::vector<std::string>& arguments, const std::vector<std::wstring>& wideArguments,
          const StopSignal& stop);

}  // namespace ddecmd
