#pragma once
// Program-wide DDE state of the server, shared by its window and its DDE
// callback (the callback has no context pointer of its own).

#include "core/advise_links.h"
#include "core/advise_round.h"
#include "dde/ddeml.h"
#include "dde/owners.h"
#include "dde/string_handle.h"
#include "dde/wine.h"
#include "dde/wine_server_repair.h"
#include "server/reply_cache.h"

namespace server {

class ServerWindow;

struct Module1 {
  // Ended by Form1's shut-down, after the string handles; this owner only
  // catches what an early return left behind.
  dde::Instance idInst;
  dde::StringHandle hszAdvise;     // "MyAdvise", named by every advise update
  dde::StringHandle hszRequest;    // "MyRequest", named by every request reply
  core::AdviseLinks adviseLinks;   // open loops, for feeding them item by item
  core::AdviseRound adviseRound;   // which loops the press under way has fed
  // All DDE work, and all window work, runs on the one thread of the
  // program: the repair's predictions need that no other thread allocates
  // moveable memory (see dde/wine_server_repair.h).
  dde::WineServerRepair repair{dde::RunningUnderWine(), dde::WineVersion()};
  ReplyCache replies{repair};
  ServerWindow* form = nullptr;    // set while the window exists
};

Module1& Module();

HDDEDATA CALLBACK DdeCallback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2,
                              HDDEDATA hdata, ULONG_PTR dwData1, ULONG_PTR dwData2);

}  // namespace server
