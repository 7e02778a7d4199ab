#pragma once
// The threads of other processes that have DDE library windows already,
// as the monitor and its 64-bit helper find them at start: one window of
// each, to wake it once a hook is set on its thread.  Only processes of
// the caller's own bitness: a hook DLL of the other bitness cannot be
// loaded there.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace monitor {

std::vector<HWND> DdeWindowPerThread();

// The file `name` in the folder of the calling program.
std::string BesideThisProgram(std::string_view name);

}  // namespace monitor
