#pragma once
// Feeding a server's advise loops, on Windows and under Wine (where the
// library ignores the "every item" post, loses updates when several loops
// share an item, and gives up on a post at the first client that vanished):
// the round a server's Advice press or changed value runs.

#include <string>

#include "core/advise_links.h"
#include "core/advise_round.h"
#include "dde/ddeml.h"
#include "dde/wine_server_repair.h"

namespace dde {

// What a round works on: the server's instance, its open loops, the round's
// own record and the repair that settles the copies of its updates.  The
// server's XTYP_ADVREQ answers only loops `round.Due()`, and tells
// `round.Fed()` of each loop it answered with data.
struct AdviseServer {
  DWORD instance;
  core::AdviseLinks& links;
  core::AdviseRound& round;
  WineServerRepair& repair;
};

// Feeds every open advise loop exactly once.  The documented "every topic
// and item" form comes first; where the library refuses it (Wine's), each
// item with open loops is posted by name, after the conversations of
// clients that vanished without ending them have been ended.  When a post
// fails (a client window gone during the round), the library skips every
// loop behind it: the item is posted again, feeding only the loops not fed
// yet, and the failed conversation is answered nothing from then on and
// ended.  The references taken on an item's atom for its receivers are all
// given back, however far a post got.
void PostAdviseToAllLoops(const AdviseServer& server);

// The same round for one item's loops alone (`item` as the links name it).
void PostAdviseToItem(const AdviseServer& server, const std::string& item);

}  // namespace dde
