#pragma once
// Program-wide DDE state of the server, shared by its window and its DDE
// callback (the callback has no context pointer of its own).

#include <optional>
#include <string>

#include "core/advise_links.h"
#include "dde/ddeml.h"
#include "dde/string_handle.h"

namespace server {

class ServerWindow;

struct Module1 {
  DWORD idInst = 0;
  dde::StringHandle hszAdvise;     // "MyAdvise", named by every advise update
  core::AdviseLinks adviseLinks;   // open loops, for feeding them item by item
  // While a press of "Advice" feeds the loops: the update they all get,
  // made once rather than once per loop.
  std::optional<std::string> adviseUpdate;
  ServerWindow* form = nullptr;    // set while the window exists
};

Module1& Module();

HDDEDATA CALLBACK DdeCallback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2,
                              HDDEDATA hdata, ULONG_PTR dwData1, ULONG_PTR dwData2);

}  // namespace server
