// Loaded into a process under measurement: counts the moveable memory
// handles it holds.  A moveable handle lives in one table of the process;
// the table is found from a handle of our own, and every slot of it is asked
// whether it holds a live handle.  The harness checks the count first
// (ValidateProbe) before trusting it.  The meter has the probe called on
// the process's GUI thread through ProbeCallHook.

#include <windows.h>
#include <ddeml.h>

#include <cstdint>

#include "resources/resource_ids.h"
#include "tests/e2e/support/probe_exchange.h"

namespace {

struct Table {
  std::uintptr_t first = 0;  // address of the first slot that can hold a handle
  std::uintptr_t end = 0;
  std::uintptr_t stride = 0;
};

// A slot holds a flags word and the block's pointer: two pointers' room.
constexpr std::uintptr_t kSlotBytes = 2 * sizeof(void*);

Table FindTable() {
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 1);
  Table table;
  MEMORY_BASIC_INFORMATION region{};
  if (handle != nullptr && VirtualQuery(handle, &region, sizeof(region)) != 0) {
    const auto at = reinterpret_cast<std::uintptr_t>(handle);
    const auto base = reinterpret_cast<std::uintptr_t>(region.AllocationBase);
    // The table is one reservation: walk its committed regions to its end.
    std::uintptr_t end = base;
    MEMORY_BASIC_INFORMATION part{};
    while (VirtualQuery(reinterpret_cast<void*>(end), &part, sizeof(part)) != 0 &&
           reinterpret_cast<std::uintptr_t>(part.AllocationBase) == base && part.State == MEM_COMMIT) {
      end = reinterpret_cast<std::uintptr_t>(part.BaseAddress) + part.RegionSize;
    }
    table.first = base + (at - base) % kSlotBytes;
    table.end = end;
    table.stride = kSlotBytes;
  }
  if (handle != nullptr) GlobalFree(handle);
  return table;
}

LONG Count() {
  const Table table = FindTable();
  if (table.stride == 0) return -1;
  LONG live = 0;
  for (std::uintptr_t slot = table.first; slot + sizeof(void*) <= table.end; slot += table.stride) {
    if (GlobalFlags(reinterpret_cast<HGLOBAL>(slot)) != GMEM_INVALID_HANDLE) ++live;
  }
  return live;
}

using ProbeFunction = DWORD(WINAPI*)(LPVOID);

HDDEDATA CALLBACK IgnoreEveryTransaction(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

extern "C" IMAGE_DOS_HEADER __ImageBase;  // this module

// Answers the call the meter of `channel` waits for, if any.
void AnswerCall(DWORD meter, DWORD channel) {
  char name[64];
  e2e::ProbeCallName(name, meter, channel, "call");
  const e2e::KernelHandle mapping(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name));
  if (!mapping) return;
  const e2e::MappedView view(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(e2e::ProbeCall)));
  auto* call = static_cast<e2e::ProbeCall*>(const_cast<void*>(view.get()));
  if (call == nullptr) return;
  const LONG asked = InterlockedCompareExchange(&call->asked, 0, 0);
  if (asked == call->answered) return;  // answered already, by an earlier message
  call->function[e2e::ProbeCall::kFunctionChars - 1] = '\0';
  const auto function = reinterpret_cast<ProbeFunction>(
      reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(&__ImageBase), call->function)));
  call->answer = function != nullptr ? static_cast<LONG>(function(call->payload)) : -1;
  InterlockedExchange(&call->answered, asked);
  e2e::ProbeCallName(name, meter, channel, "answered");
  const e2e::KernelHandle answered(OpenEventA(EVENT_MODIFY_STATE, FALSE, name));
  if (answered) SetEvent(answered.get());
}

}  // namespace

extern "C" {

// A WH_GETMESSAGE hook on the process's GUI thread: runs the meter's call
// when the thread takes the meter's message from its queue, and leaves a
// WM_NULL in its place, so the program's own loop has nothing to do with it.
__declspec(dllexport) LRESULT CALLBACK ProbeCallHook(int code, WPARAM removal, LPARAM lParam) {
  static const UINT kCall = RegisterWindowMessageA(e2e::kProbeCallMessage);
  auto* message = reinterpret_cast<MSG*>(lParam);
  // A peek that leaves the message in the queue shows it again later.
  if (code == HC_ACTION && (removal & PM_REMOVE) != 0 && message->hwnd == nullptr && message->message == kCall &&
      kCall != 0) {
    AnswerCall(static_cast<DWORD>(message->wParam), static_cast<DWORD>(message->lParam));
    message->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

// The probe's functions, run by ProbeCallHook on the exchange the meter
// wrote; the return value is the answer.
__declspec(dllexport) DWORD WINAPI CountMoveableHandles(LPVOID) { return static_cast<DWORD>(Count()); }

// Bytes in use in every heap of the process, in KB: what it holds, apart
// from the free room of its heaps.
__declspec(dllexport) DWORD WINAPI HeapKbInUse(LPVOID) {
  HANDLE heaps[64];
  const DWORD count = GetProcessHeaps(64, heaps);
  unsigned long long bytes = 0;
  for (DWORD i = 0; i < count && i < 64; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return static_cast<DWORD>(bytes / 1024);
}

// The font each window was given (WM_SETFONT), as a LOGFONT, and whether
// it has one; 1 when the exchange was well formed.
__declspec(dllexport) DWORD WINAPI ReadWindowFont(LPVOID exchange) {
  auto* x = static_cast<e2e::FontExchange*>(exchange);
  if (x->count < 0 || x->count > e2e::FontExchange::kMaxWindows) return 0;
  for (int i = 0; i < x->count; ++i) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(x->windows[i], WM_GETFONT, 0, 0));
    x->read[i] = font != nullptr && GetObjectA(font, sizeof x->fonts[i], &x->fonts[i]) == sizeof x->fonts[i];
  }
  return 1;
}

// 1 when the window, told that the mouse is over the child, sets the
// program's hand cursor (its own resource), 0 when another.  The window's
// thread sets it for its input state: this thread's, or one this thread
// shares for the time of the question.  The cursor shown before comes back.
__declspec(dllexport) DWORD WINAPI SetsHandCursorOver(LPVOID exchange) {
  auto* x = static_cast<e2e::CursorExchange*>(exchange);
  const DWORD windowThread = GetWindowThreadProcessId(x->window, nullptr);
  const bool attach = windowThread != GetCurrentThreadId();
  if (attach && !AttachThreadInput(GetCurrentThreadId(), windowThread, TRUE)) return 2;
  const HCURSOR shown = SetCursor(nullptr);
  SendMessageA(x->window, WM_SETCURSOR, reinterpret_cast<WPARAM>(x->child), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  const bool hand = GetCursor() == LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_HAND));
  SetCursor(shown);
  if (attach) AttachThreadInput(GetCurrentThreadId(), windowThread, FALSE);
  return hand ? 1 : 0;
}

// A client inside the process under test: connects to the service and
// topic named in the exchange, on the process's own thread, and asks one
// request; 1 when the reply came, 0 when not, 2 when no conversation.
__declspec(dllexport) DWORD WINAPI RequestInsideProcess(LPVOID exchange) {
  auto* x = static_cast<e2e::RequestExchange*>(exchange);
  x->service[sizeof x->service - 1] = x->topic[sizeof x->topic - 1] = x->item[sizeof x->item - 1] = '\0';
  DWORD instance = 0;
  if (DdeInitializeA(&instance, IgnoreEveryTransaction, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
    return 2;
  }
  DWORD answer = 2;
  HSZ service = DdeCreateStringHandleA(instance, x->service, CP_WINANSI);
  HSZ topic = DdeCreateStringHandleA(instance, x->topic, CP_WINANSI);
  HSZ item = DdeCreateStringHandleA(instance, x->item, CP_WINANSI);
  if (HCONV conversation = DdeConnect(instance, service, topic, nullptr)) {
    HDDEDATA reply = DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
    answer = reply != nullptr ? 1 : 0;
    if (reply != nullptr) DdeFreeDataHandle(reply);
    DdeDisconnect(conversation);
  }
  for (HSZ name : {service, topic, item}) {
    if (name != nullptr) DdeFreeStringHandle(instance, name);
  }
  DdeUninitialize(instance);
  return answer;
}

// A message loop the program does not own; 1 when it was told to end, 0
// when it gave up after 20 s.
__declspec(dllexport) DWORD WINAPI RunForeignMessageLoop(LPVOID) {
  static const UINT kEnd = RegisterWindowMessageA(e2e::kEndProbeLoopMessage);
  char name[64];
  e2e::ProbeLoopEventName(name, GetCurrentProcessId());
  const e2e::KernelHandle running(OpenEventA(EVENT_MODIFY_STATE, FALSE, name));
  if (running) SetEvent(running.get());
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 20000) {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      continue;
    }
    if (message.hwnd == nullptr && message.message == kEnd) return 1;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

// Frees one moveable block twice, so that Wine's log shows what a double
// free looks like there, from inside the process under test.  Always 1.
__declspec(dllexport) DWORD WINAPI FreeABlockTwice(LPVOID) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  GlobalFree(block);
  GlobalFree(block);
  return 1;
}

// 1 when 100 new moveable handles count as 100 more and their freeing
// brings the count back; else 0.
__declspec(dllexport) DWORD WINAPI ValidateProbe(LPVOID) {
  constexpr int kExtra = 100;
  const LONG before = Count();
  HGLOBAL extra[kExtra];
  for (HGLOBAL& h : extra) h = GlobalAlloc(GMEM_MOVEABLE, 16);
  const LONG during = Count();
  for (HGLOBAL h : extra) GlobalFree(h);
  const LONG after = Count();
  return before >= 0 && during - before == kExtra && after == before ? 1 : 0;
}

}
