#include "tests/e2e/support/process.h"

#include <utility>

#include "tests/e2e/support/window_probe.h"

namespace e2e {

std::string BesideTests(const char* fileName) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path, length);
  directory.resize(directory.find_last_of("\\/") + 1);
  return directory + fileName;
}

Process Process::Start(const std::string& path, const std::string& arguments) {
  return Create(path, arguments, 0);
}

Process Process::StartSuspended(const std::string& path, const std::string& arguments) {
  return Create(path, arguments, CREATE_SUSPENDED);
}

Process Process::Adopt(DWORD processId) {
  Process process;
  process.handle_ = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
  if (process.handle_ != nullptr) process.id_ = processId;
  return process;
}

void Process::Resume() {
  if (suspendedThread_ == nullptr) return;
  ResumeThread(suspendedThread_);
  CloseHandle(std::exchange(suspendedThread_, nullptr));
}

Process Process::Create(const std::string& path, const std::string& arguments, DWORD flags) {
  std::string commandLine = "\"" + path + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  Process process;
  if (CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                     &startup, &info)) {
    if ((flags & CREATE_SUSPENDED) != 0) {
      process.suspendedThread_ = info.hThread;
    } else {
      CloseHandle(info.hThread);
    }
    process.handle_ = info.hProcess;
    process.id_ = info.dwProcessId;
  }
  return process;
}

Process::Process(Process&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      suspendedThread_(std::exchange(other.suspendedThread_, nullptr)),
      id_(std::exchange(other.id_, 0)) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Kill();
    handle_ = std::exchange(other.handle_, nullptr);
    suspendedThread_ = std::exchange(other.suspendedThread_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

bool Process::Running() const {
  return handle_ != nullptr && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

bool Process::WaitForExit(DWORD timeoutMs) {
  if (handle_ == nullptr) return true;
  return WaitFor([this] { return !Running(); }, timeoutMs);
}

DWORD Process::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (handle_ != nullptr) GetExitCodeProcess(handle_, &code);
  return code;
}

bool Process::Close(DWORD timeoutMs) {
  if (!Running()) return true;
  // Only the windows a user sees: closing the library's hidden DDE windows
  // under it would only make the program's exit slower.
  for (HWND window : TopWindows(id_)) {
    if (IsWindowVisible(window)) PostMessageA(window, WM_CLOSE, 0, 0);
  }
  const bool ended = WaitForExit(timeoutMs);
  if (!ended) Kill();
  return ended;
}

void Process::Kill() {
  if (suspendedThread_ != nullptr) CloseHandle(std::exchange(suspendedThread_, nullptr));
  if (handle_ == nullptr) return;
  if (Running()) {
    TerminateProcess(handle_, 99);
    WaitForSingleObject(handle_, 10000);
  }
  CloseHandle(std::exchange(handle_, nullptr));
  id_ = 0;
}

}  // namespace e2e
