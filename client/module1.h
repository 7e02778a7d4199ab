#pragma once
// Program-wide DDE state of the client, shared by its window and its DDE
// callback (the callback has no context pointer of its own).  Everything is
// 0 (none) at start.

#include "dde/ddeml.h"
#include "dde/owners.h"
#include "dde/string_handle.h"

namespace client {

class ClientWindow;

struct Module1 {
  // Ended by UninitializeInstance, which also runs when the window closes.
  dde::Instance idInst;
  // Live for one transaction only; freed by FreeStringHandles on every path.
  dde::StringHandle hszService;
  dde::StringHandle hszTopic;
  dde::StringHandle hszItem;
  dde::Conversation hConv;  // from the first transaction that connects until UnInitialize
  ClientWindow* form = nullptr;  // where advise data lands; set while the window exists
};

Module1& Module();

HDDEDATA CALLBACK DdeCallback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2,
                              HDDEDATA hdata, ULONG_PTR dwData1, ULONG_PTR dwData2);

}  // namespace client
