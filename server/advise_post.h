#pragma once

#include <functional>

#include "core/advise_links.h"
#include "dde/ddeml.h"

namespace server {

// Feeds every open advise loop once.  The documented "every topic and item"
// form comes first; where the library refuses it (Wine's), each item with
// open loops is posted by name, after the loops of clients that vanished
// without ending their conversation have been ended.  `afterEachPost` runs
// once each post has returned.
void PostAdviseToAllLoops(DWORD instance, core::AdviseLinks& links, const std::function<void()>& afterEachPost);

}  // namespace server
