#pragma once

#include "dde/ddeml.h"

namespace dde {

// The context a client hands to DdeConnect: its size and the ANSI code page,
// everything else zero.
CONVCONTEXT ClientConvContext();

}  // namespace dde
