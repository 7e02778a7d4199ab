#include "client/module1.h"

#include "client/client_window.h"
#include "core/client_data.h"
#include "dde/data.h"

namespace client {

Module1& Module() {
  static Module1 module;
  return module;
}

HDDEDATA CALLBACK DdeCallback(UINT uType, UINT, HCONV, HSZ, HSZ, HDDEDATA hdata, ULONG_PTR,
                              ULONG_PTR) {
  if (uType != XTYP_ADVDATA) return dde::kNoResult;
  // Any advise data lands in the data box, whatever its item or format.
  const DWORD size = DdeGetData(hdata, nullptr, 0, 0);
  ClientWindow* form = Module().form;
  if (const auto shown = core::AdviseShownLength(size); shown && form != nullptr) {
    form->ShowAdviseData(core::ShownText(dde::GetDataPrefix(hdata, *shown)));
  }
  return dde::FlagResult(DDE_FACK);
}

}  // namespace client
