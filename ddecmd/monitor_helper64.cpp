#include "ddecmd/monitor_helper64.h"

#include <string>

#include "ddecmd/standard_streams.h"
#include "monitor/dde_threads.h"
#include "monitor/helper64.h"

namespace ddecmd {
namespace {

// Bounds on the helper's start (its hooks set) and its end.
constexpr DWORD kReadyMs = 10000;
constexpr DWORD kEndMs = 5000;

bool OnA64BitSystem() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

OwnedHandle InheritableEvent() {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return OwnedHandle(CreateEventA(&inherited, TRUE, FALSE, nullptr));
}

OwnedHandle Inheritable(HANDLE handle) {
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, SYNCHRONIZE, TRUE, 0);
  return OwnedHandle(copy);
}

std::string HandleText(const OwnedHandle& handle) {
  return std::to_string(reinterpret_cast<UINT_PTR>(handle.get()));
}

void Unseen(const std::string& why) { WriteError("monitor: 64-bit programs' sides are not seen: " + why + "\n"); }

}  // namespace

std::unique_ptr<Helper64> Helper64::Start(bool global, HANDLE ctrlC) {
  if (!OnA64BitSystem()) return nullptr;
  // Global hooks of both bitnesses cannot share a chain (see WINE.md).
  if (global) {
    Unseen("the 64-bit helper watches in targeted mode only");
    return nullptr;
  }
  const std::string path = monitor::BesideThisProgram(monitor::kHelper64Name);
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    Unseen(std::string(monitor::kHelper64Name) + " is not beside ddecmd.exe");
    return nullptr;
  }
  const OwnedHandle self = Inheritable(GetCurrentProcess());
  const OwnedHandle asked = Inheritable(ctrlC);
  const OwnedHandle ready = InheritableEvent();
  std::unique_ptr<Helper64> helper(new Helper64);
  helper->stop_ = InheritableEvent();
  if (!self || !asked || !ready || !helper->stop_) {
    Unseen("its handles could not be made");
    return nullptr;
  }
  std::string command = "\"" + path + "\" " + HandleText(self) + " " + HandleText(helper->stop_) + " " +
                        HandleText(ready) + " " + HandleText(asked);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &started)) {
    Unseen("its helper did not start (error " + std::to_string(GetLastError()) + ")");
    return nullptr;
  }
  CloseHandle(started.hThread);
  helper->process_ = OwnedHandle(started.hProcess);
  const HANDLE waits[] = {ready.get(), helper->process_.get()};
  if (WaitForMultipleObjects(2, waits, FALSE, kReadyMs) != WAIT_OBJECT_0) {
    DWORD status = 0;
    GetExitCodeProcess(helper->process_.get(), &status);
    // One stopped by Ctrl+C meanwhile is no failure.
    if (WaitForSingleObject(ctrlC, 0) != WAIT_OBJECT_0)
      Unseen("its helper could not set its hooks (status " + std::to_string(status) + ")");
    return nullptr;  // `helper` stops it and waits for its end
  }
  return helper;
}

Helper64::~Helper64() {
  if (!process_) return;
  SetEvent(stop_.get());
  if (WaitForSingleObject(process_.get(), kEndMs) != WAIT_OBJECT_0) TerminateProcess(process_.get(), 1);
}

}  // namespace ddecmd
