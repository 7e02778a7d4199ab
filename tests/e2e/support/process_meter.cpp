#include "tests/e2e/support/process_meter.h"

#include <algorithm>
#include <utility>

#include "tests/e2e/support/probe_exchange.h"

namespace e2e {
namespace {

constexpr DWORD kRemoteWaitMs = 20000;

// Runs `start(argument)` on a new thread of the process; its exit code.
bool RunRemote(HANDLE process, LPTHREAD_START_ROUTINE start, void* argument, DWORD& exitCode) {
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, argument, 0, nullptr);
  if (thread == nullptr) return false;
  const bool ended = WaitForSingleObject(thread, kRemoteWaitMs) == WAIT_OBJECT_0;
  const bool read = ended && GetExitCodeThread(thread, &exitCode);
  CloseHandle(thread);
  return read;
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

struct WindowCount {
  DWORD processId;
  long count;
};

BOOL CALLBACK CountProcessWindow(HWND window, LPARAM context) {
  auto* c = reinterpret_cast<WindowCount*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != c->processId) return TRUE;
  ++c->count;
  EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&c->count));
  return TRUE;
}

}  // namespace

ProcessMeter::ProcessMeter(std::string probePath) : probePath_(std::move(probePath)) {}

long ProcessMeter::CallProbe(DWORD processId, const char* function, void* argument) {
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
  if (process == nullptr) return -1;
  long answer = -1;
  HMODULE remote = loaded_[processId];
  if (remote == nullptr) {
    // The system DLLs sit at the same address in every process, so our
    // LoadLibraryA is theirs.
    void* path = VirtualAllocEx(process, nullptr, probePath_.size() + 1, MEM_COMMIT, PAGE_READWRITE);
    DWORD module = 0;
    if (path != nullptr && WriteProcessMemory(process, path, probePath_.c_str(), probePath_.size() + 1, nullptr) &&
        RunRemote(process, reinterpret_cast<LPTHREAD_START_ROUTINE>(
                               reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "LoadLibraryA"))),
                  path, module)) {
      remote = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(module));
      loaded_[processId] = remote;
    }
    if (path != nullptr) VirtualFreeEx(process, path, 0, MEM_RELEASE);
  }
  HMODULE local = LoadLibraryA(probePath_.c_str());
  FARPROC entry = local != nullptr ? GetProcAddress(local, function) : nullptr;
  if (remote != nullptr && entry != nullptr) {
    const auto offset = reinterpret_cast<ULONG_PTR>(entry) - reinterpret_cast<ULONG_PTR>(local);
    DWORD code = 0;
    if (RunRemote(process, reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<ULONG_PTR>(remote) + offset),
                  argument, code)) {
      answer = static_cast<long>(code);
    }
  }
  CloseHandle(process);
  return answer;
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
  WindowCount windows{processId, 0};
  EnumWindows(CountProcessWindow, reinterpret_cast<LPARAM>(&windows));
  figures.windows = windows.count;
  figures.moveableHandles = CallProbe(processId, "CountMoveableHandles");
  figures.heapKbInUse = CallProbe(processId, "HeapKbInUse");
  return figures;
}

template <typename Exchange>
long ProcessMeter::Exchanged(DWORD processId, const char* function, Exchange& exchange) {
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
  if (process == nullptr) return -1;
  long answer = -1;
  void* remote = VirtualAllocEx(process, nullptr, sizeof exchange, MEM_COMMIT, PAGE_READWRITE);
  if (remote != nullptr && WriteProcessMemory(process, remote, &exchange, sizeof exchange, nullptr)) {
    answer = CallProbe(processId, function, remote);
    if (!ReadProcessMemory(process, remote, &exchange, sizeof exchange, nullptr)) answer = -1;
  }
  if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return answer;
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

long GlobalAtomCount() {
  long count = 0;
  char name[256];
  for (UINT atom = 0xC000; atom <= 0xFFFF; ++atom) {
    if (GlobalGetAtomNameA(static_cast<ATOM>(atom), name, sizeof(name)) != 0) ++count;
  }
  return count;
}

}  // namespace e2e
