#pragma once
// Owners of a DDEML instance and of a client conversation.  The programs end
// both explicitly, in the order their shut-down gives; these owners only
// catch what an early return left behind.

#include "core/unique_handle.h"
#include "dde/ddeml.h"

namespace dde {

using Instance = core::UniqueHandle<core::FreedBy<DWORD, &DdeUninitialize>>;
using Conversation = core::UniqueHandle<core::FreedBy<HCONV, &DdeDisconnect>>;

}  // namespace dde
