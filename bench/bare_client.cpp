// The floor Quorla's "Request" press is measured against: a window whose
// "Request" button makes the same DDEML calls, in the same order, and shows
// nothing.
//   bench_bare_client SERVICE TOPIC ITEM

#include <windows.h>
#include <ddeml.h>

#include <cstdlib>
#include <string>

#include "bench/bench_protocol.h"
#include "bench/button_form.h"
#include "dde/client_data_repair.h"
#include "dde/request_ack.h"
#include "ui/message_loop.h"

namespace {

struct Bare {
  DWORD instance = 0;
  HCONV conversation = nullptr;
  std::string service, topic, item;
  LONG succeeded = 0;
};

Bare& State() {
  static Bare state;
  return state;
}

HDDEDATA CALLBACK Callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

void PressRequest() {
  Bare& s = State();
  HSZ service = DdeCreateStringHandleA(s.instance, s.service.c_str(), CP_WINANSI);
  HSZ topic = DdeCreateStringHandleA(s.instance, s.topic.c_str(), CP_WINANSI);
  HSZ item = DdeCreateStringHandleA(s.instance, s.item.c_str(), CP_WINANSI);
  if (s.conversation == nullptr) {
    CONVCONTEXT context{};
    context.cb = sizeof(context);
    context.iCodePage = CP_WINANSI;
    s.conversation = DdeConnect(s.instance, service, topic, &context);
  }
  if (s.conversation != nullptr) {
    DWORD result = 0;
    HDDEDATA reply = dde::ClientTransaction(nullptr, 0, s.conversation, item, CF_TEXT, XTYP_REQUEST, 2000, &result);
    if (reply != nullptr) {
      dde::AwaitRequestAck(s.conversation);  // as Quorla does
      std::string bytes(DdeGetData(reply, nullptr, 0, 0), '\0');
      DdeGetData(reply, reinterpret_cast<LPBYTE>(bytes.data()), static_cast<DWORD>(bytes.size()), 0);
      DdeFreeDataHandle(reply);
      ++s.succeeded;
    }
  }
  DdeFreeStringHandle(s.instance, service);
  DdeFreeStringHandle(s.instance, topic);
  DdeFreeStringHandle(s.instance, item);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == bench::kBareRequestId && HIWORD(wParam) == BN_CLICKED) PressRequest();
      return 0;
    case bench::kBareSucceeded:
      return State().succeeded;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 4) return 2;
  Bare& s = State();
  s.service = __argv[1];
  s.topic = __argv[2];
  s.item = __argv[3];
  // What Quorla frees of every reply under Wine, this client frees too.
  const dde::ClientDataRepair repair;
  // Quorla's instance flags, so the library does the same work for both.
  if (DdeInitializeA(&s.instance, Callback, APPCMD_CLIENTONLY | MF_SENDMSGS | MF_POSTMSGS, 0) != DMLERR_NO_ERROR) {
    return 1;
  }
  bench::CreateButtonForm(bench::kBareFormClass, "Bare client", FormProcedure, "Request", bench::kBareRequestId);

  ui::RunMessageLoop(nullptr);
  if (s.conversation != nullptr) DdeDisconnect(s.conversation);
  DdeUninitialize(s.instance);
  return 0;
}
