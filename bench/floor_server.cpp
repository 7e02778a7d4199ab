// The floor Zumbrel's start is measured against: what starting must do and
// no more.  The same window with the same controls, fonts, icon and picture,
// the single-copy check (a named mutex and a probing connect), shown
// minimized once the service is registered, and restored by a connect.
//   bench_floor_server [--no-picture]

#include <windows.h>
#include <ddeml.h>

#include "bench/bench_protocol.h"
#include "bench/floor_form.h"
#include "dde/conversation.h"
#include "server/form_layout.h"
#include "ui/message_loop.h"

namespace {

struct Floor {
  DWORD instance = 0;
  HSZ service = nullptr;
  HSZ topic = nullptr;
  HWND form = nullptr;
};

Floor& State() {
  static Floor state;
  return state;
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  Floor& s = State();
  if (type != XTYP_CONNECT || DdeCmpStringHandles(topic, s.topic) != 0) return nullptr;
  ShowWindow(s.form, SW_RESTORE);
  return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(TRUE));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  bench::FloorForm form(instance, !bench::WithoutPicture(commandLine));
  // The program's own window under a class of its own.
  bench::FloorLayout layout = server::kLayout;
  layout.className = bench::kFloorServerFormClass;
  if (!form.Create(layout)) return 1;
  Floor& s = State();
  s.form = form.hwnd();
  if (DdeInitializeA(&s.instance, Callback, APPCMD_FILTERINITS, 0) != DMLERR_NO_ERROR) return 1;
  s.service = DdeCreateStringHandleA(s.instance, bench::kFloorService, CP_WINANSI);
  s.topic = DdeCreateStringHandleA(s.instance, bench::kTopic, CP_WINANSI);

  HANDLE single = CreateMutexA(nullptr, FALSE, "bench floor server single copy");
  const bool another = single == nullptr || GetLastError() == ERROR_ALREADY_EXISTS ||
                       dde::Connect(s.instance, s.service, s.topic, nullptr) != nullptr;
  int code = 1;
  if (!another) {
    const bool registered = DdeNameService(s.instance, s.service, nullptr, DNS_REGISTER) != nullptr;
    ShowWindow(form.hwnd(), SW_SHOWMINIMIZED);
    code = ui::RunMessageLoop(form.hwnd());
    if (registered) DdeNameService(s.instance, s.service, nullptr, DNS_UNREGISTER);
  }
  DdeFreeStringHandle(s.instance, s.service);
  DdeFreeStringHandle(s.instance, s.topic);
  DdeUninitialize(s.instance);
  if (single != nullptr) CloseHandle(single);
  return code;
}
