#pragma once

#include <windows.h>

#include "server/data_window.h"

namespace server {

// The server's message loop, with dialog keyboard handling for `form`.  The
// data window's display is brought up to date once no message has come for
// a short while, and, for texts the control takes quickly, also at most
// 250 ms behind while messages keep coming: showing one text never holds up
// the acknowledgement of the next poke.  Returns the quit code.
int RunServingLoop(HWND form, DataWindow& data);

}  // namespace server
