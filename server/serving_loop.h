#pragma once

#include <windows.h>

#include "server/data_window.h"

namespace server {

// The server's message loop, with dialog keyboard handling for `form`.  The
// data window's display is brought up to date when it is due
// (core/display_timing.h): once the DDE traffic has been quiet for a
// while, and at most a bounded time behind however steady it is; nothing
// else in the queue holds it back.  Pokes that come back to back are each
// acknowledged without waiting for the one before to be shown.  Each
// display the loop makes is counted ("display.shown"), and so is each after
// which a posted message was waiting ("display.kept_waiting"): that message
// (under a DDE stream, a transaction) waited for it.  Returns the quit code.
int RunServingLoop(HWND form, DataWindow& data);

}  // namespace server
