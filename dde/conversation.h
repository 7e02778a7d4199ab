#pragma once

#include "dde/ddeml.h"

namespace dde {

// The context a client hands to DdeConnect: its size and the ANSI code page,
// everything else zero.
CONVCONTEXT ClientConvContext();

// DdeConnect, leaving nothing behind when no server answers (WINE.md,
// "Connection attempts nobody answers").  Under Wine only, when it fails,
// the client windows of Wine's library that this call made are destroyed:
// those on this thread that hold no conversation and were not there
// before.  On Windows it is DdeConnect.
HCONV Connect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT* context);

}  // namespace dde
