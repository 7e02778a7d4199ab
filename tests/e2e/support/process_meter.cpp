#include "tests/e2e/support/process_meter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

#include "tests/e2e/support/probe_exchange.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

constexpr DWORD kAnswerWaitMs = 20000;

using Hook = core::UniqueHandle<core::FreedBy<HHOOK, &UnhookWindowsHookEx>>;

template <typename Visit>
struct WindowSearch {
  DWORD processId;
  Visit* visit;
};

template <typename Visit>
BOOL CALLBACK VisitProcessWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch<Visit>*>(context);
  DWORD owner = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &owner);
  return owner != search->processId || (*search->visit)(window, thread) ? TRUE : FALSE;
}

// Calls `visit(window, its thread)` for each top-level window of the
// process, until it answers false.
template <typename Visit>
void ForEachWindowOf(DWORD processId, Visit visit) {
  WindowSearch<Visit> search{processId, &visit};
  EnumWindows(VisitProcessWindow<Visit>, reinterpret_cast<LPARAM>(&search));
}

// The thread of a top-level window of the process, or 0.  Every process
// measured has one thread with windows; a console program's DDE library
// makes top-level windows of its own.
DWORD GuiThreadOf(DWORD processId) {
  DWORD thread = 0;
  ForEachWindowOf(processId, [&](HWND, DWORD windowThread) {
    thread = windowThread;
    return false;
  });
  return thread;
}

// Committed private memory, region by region: the process counters' private
// bytes read 0 under Wine.
std::size_t PrivateCommittedBytes(HANDLE process) {
  std::size_t bytes = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (auto* at = static_cast<char*>(nullptr);
       VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region); at += region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
    if (region.RegionSize == 0) break;
  }
  return bytes;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  return TRUE;
}

}  // namespace

struct ProcessMeter::Channel {
  KernelHandle process;  // to notice it ended: its id may be given again
  KernelHandle mapping;
  MappedView view;
  KernelHandle answered;
  Hook hook;  // declared last, so unhooked first
  DWORD thread = 0;
  DWORD number = 0;
  LONG asked = 0;

  ProbeCall& call() const { return *static_cast<ProbeCall*>(const_cast<void*>(view.get())); }

  // Whether call number `asked` was answered in time.  Messages sent to
  // this thread are handled meanwhile: the program may be waiting on one.
  bool AwaitAnswer(LONG asked) const {
    const DWORD start = GetTickCount();
    const HANDLE waits[] = {answered.get(), process.get()};
    for (;;) {
      MSG message;
      PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      if (InterlockedCompareExchange(&call().answered, 0, 0) == asked) return true;
      const DWORD elapsed = GetTickCount() - start;
      if (elapsed >= kAnswerWaitMs) return false;
      const DWORD woke = MsgWaitForMultipleObjects(2, waits, FALSE, kAnswerWaitMs - elapsed, QS_SENDMESSAGE);
      if (woke == WAIT_OBJECT_0 + 1 || woke == WAIT_FAILED) {  // the process ended
        return InterlockedCompareExchange(&call().answered, 0, 0) == asked;
      }
    }
  }
};

ProcessMeter::ProcessMeter(std::string probePath) : probe_(LoadLibraryA(probePath.c_str())) {}

ProcessMeter::~ProcessMeter() = default;

ProcessMeter::Channel* ProcessMeter::ChannelTo(DWORD processId) {
  const auto open = channels_.find(processId);
  if (open != channels_.end()) {
    if (WaitForSingleObject(open->second->process.get(), 0) == WAIT_TIMEOUT) return open->second.get();
    channels_.erase(open);
  }
  const DWORD thread = GuiThreadOf(processId);
  const auto hookProcedure =
      probe_ ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe_.get(), "ProbeCallHook")))
             : nullptr;
  if (thread == 0 || hookProcedure == nullptr) return nullptr;
  static LONG channelsOpened = 0;
  auto channel = std::make_unique<Channel>();
  channel->thread = thread;
  channel->number = static_cast<DWORD>(InterlockedIncrement(&channelsOpened));
  channel->process.reset(OpenProcess(SYNCHRONIZE, FALSE, processId));
  char name[64];
  ProbeCallName(name, GetCurrentProcessId(), channel->number, "call");
  channel->mapping.reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(ProbeCall), name));
  if (channel->mapping) channel->view.reset(MapViewOfFile(channel->mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ProbeCallName(name, GetCurrentProcessId(), channel->number, "answered");
  channel->answered.reset(CreateEventA(nullptr, FALSE, FALSE, name));
  if (!channel->process || !channel->view || !channel->answered) return nullptr;
  // The thread loads the probe itself, the next time it takes a message.
  channel->hook.reset(SetWindowsHookExA(WH_GETMESSAGE, hookProcedure, probe_.get(), thread));
  if (!channel->hook) return nullptr;
  return (channels_[processId] = std::move(channel)).get();
}

long ProcessMeter::CallProbe(DWORD processId, const char* function, void* exchange, std::size_t size) {
  static const UINT kCall = RegisterWindowMessageA(kProbeCallMessage);
  Channel* channel = ChannelTo(processId);
  if (channel == nullptr || kCall == 0 || size > sizeof(ProbeCall::payload) ||
      std::strlen(function) >= sizeof(ProbeCall::function)) {
    return -1;
  }
  ProbeCall& call = channel->call();
  std::strcpy(call.function, function);
  if (size != 0) std::memcpy(call.payload, exchange, size);
  const LONG asked = ++channel->asked;
  InterlockedExchange(&call.asked, asked);
  if (!PostThreadMessageA(channel->thread, kCall, GetCurrentProcessId(), channel->number) ||
      !channel->AwaitAnswer(asked)) {
    return -1;
  }
  if (size != 0) std::memcpy(exchange, call.payload, size);
  return call.answer;
}

bool ProcessMeter::ProbeValid(DWORD processId) {
  // The process's own work may allocate or free a handle meanwhile: a
  // quiet moment is enough.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (CallProbe(processId, "ValidateProbe") == 1) return true;
    Sleep(50);
  }
  return false;
}

ProcessFigures ProcessMeter::Measure(DWORD processId) {
  ProcessFigures figures;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process != nullptr) {
    figures.privateKb = static_cast<double>(PrivateCommittedBytes(process)) / 1024.0;
    figures.userObjects = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
    figures.gdiObjects = static_cast<long>(GetGuiResources(process, GR_GDIOBJECTS));
    CloseHandle(process);
  }
  long windows = 0;
  ForEachWindowOf(processId, [&](HWND window, DWORD) {
    ++windows;
    EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&windows));
    return true;
  });
  figures.windows = windows;
  figures.moveableHandles = CallProbe(processId, "CountMoveableHandles");
  figures.heapKbInUse = CallProbe(processId, "HeapKbInUse");
  return figures;
}

template <typename Exchange>
long ProcessMeter::Exchanged(DWORD processId, const char* function, Exchange& exchange) {
  static_assert(sizeof(Exchange) <= sizeof(ProbeCall::payload), "the exchange fits the call block");
  return CallProbe(processId, function, &exchange, sizeof exchange);
}

std::vector<std::optional<LOGFONTA>> ProcessMeter::FontsOf(DWORD processId, const std::vector<HWND>& windows) {
  std::vector<std::optional<LOGFONTA>> fonts(windows.size());
  FontExchange exchange{};
  if (windows.size() > static_cast<std::size_t>(FontExchange::kMaxWindows)) return fonts;
  exchange.count = static_cast<int>(windows.size());
  std::copy(windows.begin(), windows.end(), exchange.windows);
  if (Exchanged(processId, "ReadWindowFont", exchange) != 1) return fonts;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (exchange.read[i]) fonts[i] = exchange.fonts[i];
  }
  return fonts;
}

std::optional<LOGFONTA> ProcessMeter::FontOf(DWORD processId, HWND window) {
  return FontsOf(processId, {window}).front();
}

std::optional<bool> ProcessMeter::ShowsHandCursorOver(DWORD processId, HWND window, HWND child) {
  CursorExchange exchange{window, child};
  const long answer = Exchanged(processId, "SetsHandCursorOver", exchange);
  if (answer != 0 && answer != 1) return std::nullopt;
  return answer == 1;
}

std::optional<bool> ProcessMeter::RequestsFromInside(DWORD processId, const char* service, const char* topic,
                                                     const char* item) {
  RequestExchange exchange{};
  lstrcpynA(exchange.service, service, sizeof exchange.service);
  lstrcpynA(exchange.topic, topic, sizeof exchange.topic);
  lstrcpynA(exchange.item, item, sizeof exchange.item);
  const long answer = Exchanged(processId, "RequestInsideProcess", exchange);
  if (answer != 0 && answer != 1) return std::nullopt;
  return answer == 1;
}

bool ProcessMeter::RunForeignLoopWhile(DWORD processId, const std::function<void()>& meanwhile) {
  static const UINT kEnd = RegisterWindowMessageA(kEndProbeLoopMessage);
  char name[64];
  ProbeLoopEventName(name, processId);
  const KernelHandle running(CreateEventA(nullptr, TRUE, FALSE, name));
  Channel* channel = ChannelTo(processId);
  if (!running || channel == nullptr) return false;
  const DWORD thread = channel->thread;
  std::atomic<bool> ranMeanwhile{false};
  // Posted after everything `meanwhile` posted: handled after it.
  std::thread helper([&] {
    if (WaitForSingleObject(running.get(), kPatienceMs) != WAIT_OBJECT_0) return;
    meanwhile();
    ranMeanwhile = true;
    PostThreadMessageA(thread, kEnd, 0, 0);
  });
  const long answer = CallProbe(processId, "RunForeignMessageLoop");
  if (!ranMeanwhile) PostThreadMessageA(thread, kEnd, 0, 0);  // a loop that started late still ends
  SetEvent(running.get());
  helper.join();
  return answer == 1 && ranMeanwhile;
}

bool ProcessMeter::FreesABlockTwice(DWORD processId) { return CallProbe(processId, "FreeABlockTwice") == 1; }

long GlobalAtomCount() {
  long count = 0;
  char name[256];
  for (UINT atom = 0xC000; atom <= 0xFFFF; ++atom) {
    if (GlobalGetAtomNameA(static_cast<ATOM>(atom), name, sizeof(name)) != 0) ++count;
  }
  return count;
}

}  // namespace e2e
