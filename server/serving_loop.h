#pragma once

#include <windows.h>

#include "server/data_window.h"

namespace server {

// The server's message loop, with dialog keyboard handling for `form`.  The
// data window's display is brought up to date once no message has come for
// a while, and small texts also a bounded time behind while messages keep
// coming (core/display_timing.h): pokes that come back to back are each
// acknowledged without waiting for the one before to be shown.  Returns the
// quit code.
int RunServingLoop(HWND form, DataWindow& data);

}  // namespace server
