#include "client/module1.h"

#include "core/client_data.h"
#include "dde/data.h"
#include "ui/window_text.h"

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
  if (const auto shown = core::AdviseShownLength(size); shown && Module().text3 != nullptr) {
    ui::SetText(Module().text3, core::ShownText(dde::GetDataPrefix(hdata, *shown)));
  }
  return dde::FlagResult(DDE_FACK);
}

}  // namespace client
