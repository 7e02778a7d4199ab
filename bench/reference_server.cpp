// The floor the benchmark measures the server against: the thinnest DDEML
// server of the same service shape.  A blocking message loop, a callback that
// answers requests with the text last poked (fixed bytes at first), and an
// "Advice" button that feeds every loop.

#include <windows.h>
#include <ddeml.h>

#include <algorithm>
#include <string>

#include "bench/bench_protocol.h"
#include "bench/button_form.h"
#include "ui/message_loop.h"

namespace {

struct Reference {
  DWORD instance = 0;
  HSZ service = nullptr;
  HSZ topic = nullptr;
  HSZ request = nullptr;
  HSZ poke = nullptr;
  HSZ advise = nullptr;
  std::string data = "reference data";
  int links = 0;
};

Reference& State() {
  static Reference state;
  return state;
}

HDDEDATA Flag(UINT flags) { return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(flags)); }

HDDEDATA DataHandle(HSZ item) {
  Reference& s = State();
  return DdeCreateDataHandle(s.instance, reinterpret_cast<LPBYTE>(s.data.data()), static_cast<DWORD>(s.data.size()),
                             0, item, CF_TEXT, 0);
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  Reference& s = State();
  switch (type) {
    case XTYP_CONNECT:
      return Flag(DdeCmpStringHandles(topic, s.topic) == 0);
    case XTYP_REQUEST:
      return DdeCmpStringHandles(item, s.request) == 0 ? DataHandle(item) : nullptr;
    case XTYP_POKE: {
      if (DdeCmpStringHandles(item, s.poke) != 0) return nullptr;
      s.data.resize(DdeGetData(data, nullptr, 0, 0));
      DdeGetData(data, reinterpret_cast<LPBYTE>(s.data.data()), static_cast<DWORD>(s.data.size()), 0);
      // Text ends at its first zero byte, as clients that terminate it send it.
      s.data.resize(std::min(s.data.size(), s.data.find('\0')));
      return Flag(DDE_FACK);
    }
    case XTYP_EXECUTE:
      return Flag(DDE_FACK);
    case XTYP_ADVSTART:
      ++s.links;
      return Flag(TRUE);
    case XTYP_ADVSTOP:
      --s.links;
      return nullptr;
    case XTYP_ADVREQ:
      return DataHandle(s.advise);
    default:
      return nullptr;
  }
}

// Wine's DDEML releases the item's atom once per receiving loop but takes one
// reference per post: the extra loops need one reference each.
void FeedLoops() {
  Reference& s = State();
  for (int extra = 1; extra < s.links; ++extra) GlobalAddAtomA(bench::kAdviseItem);
  DdePostAdvise(s.instance, s.topic, s.advise);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == bench::kReferenceAdviceId && HIWORD(wParam) == BN_CLICKED) {
    FeedLoops();
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  bench::CreateButtonForm(bench::kReferenceFormClass, "Reference", FormProcedure, "Advice",
                          bench::kReferenceAdviceId);

  Reference& s = State();
  if (DdeInitializeA(&s.instance, Callback, APPCMD_FILTERINITS, 0) != DMLERR_NO_ERROR) return 1;
  s.service = DdeCreateStringHandleA(s.instance, bench::kReferenceService, CP_WINANSI);
  s.topic = DdeCreateStringHandleA(s.instance, bench::kTopic, CP_WINANSI);
  s.request = DdeCreateStringHandleA(s.instance, bench::kRequestItem, CP_WINANSI);
  s.poke = DdeCreateStringHandleA(s.instance, bench::kPokeItem, CP_WINANSI);
  s.advise = DdeCreateStringHandleA(s.instance, bench::kAdviseItem, CP_WINANSI);
  DdeNameService(s.instance, s.service, nullptr, DNS_REGISTER);

  ui::RunMessageLoop(nullptr);
  DdeNameService(s.instance, s.service, nullptr, DNS_UNREGISTER);
  for (HSZ name : {s.service, s.topic, s.request, s.poke, s.advise}) DdeFreeStringHandle(s.instance, name);
  DdeUninitialize(s.instance);
  return 0;
}
