#pragma once

#include "server/module1.h"

namespace server {

// One press of "Advice": feeds every open advise loop exactly once.  The
// documented "every topic and item" form comes first; where the library
// refuses it (Wine's), each item with open loops is posted by name, after
// the conversations of clients that vanished without ending them have been
// ended.  When a post fails (a client window gone during the round), the
// library skips every loop behind it: the item is posted again, feeding only
// the loops not fed yet, and the failed conversation is answered nothing
// from then on and ended.  The references taken on an item's atom for its
// receivers are all given back, however far a post got.
void PostAdviseToAllLoops(Module1& module);

}  // namespace server
