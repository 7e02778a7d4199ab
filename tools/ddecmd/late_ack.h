#pragma once
// Stand-in until the shared binding's wait for Wine's late acknowledgement
// is merged.

#include "dde/ddeml.h"

namespace ddecmd {

void AwaitLateAck(HCONV conversation);

}  // namespace ddecmd
