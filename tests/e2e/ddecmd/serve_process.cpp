#include "tests/e2e/ddecmd/serve_process.h"

#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

HANDLE InheritableFile(const std::wstring& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A pipe whose one end the child inherits.
bool Pipe(HANDLE& childEnd, HANDLE& ourEnd, bool childReads) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return false;
  childEnd = childReads ? read : write;
  ourEnd = childReads ? write : read;
  SetHandleInformation(ourEnd, HANDLE_FLAG_INHERIT, 0);
  return true;
}

}  // namespace

ServeProcess::ServeProcess(const std::wstring& arguments, OutputTo output, HANDLE input) {
  HANDLE childInput = nullptr;
  HANDLE childOutput = nullptr;
  if (input != nullptr) {
    if (!DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &childInput, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
      return;
    }
  } else if (!Pipe(childInput, input_, true)) {
    return;
  }
  if (output == OutputTo::kUnreadPipe) {
    if (!Pipe(childOutput, unreadOutput_, false)) return;
  } else {
    childOutput = InheritableFile(out_.path());
  }
  HANDLE childErrors = InheritableFile(err_.path());
  const std::string path = BesideTests("ddecmd.exe");
  std::wstring commandLine = L"\"" + std::wstring(path.begin(), path.end()) + L"\" serve " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = childErrors;
  PROCESS_INFORMATION info{};
  const std::wstring program(path.begin(), path.end());
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &info)) {
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
  }
  for (HANDLE handle : {childInput, childOutput, childErrors}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
}

ServeProcess::~ServeProcess() {
  Finish(0);
  CloseInput();
  if (unreadOutput_ != nullptr) CloseHandle(unreadOutput_);
}

bool ServeProcess::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (input_ != nullptr && done < bytes.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(input_, bytes.data() + done, piece, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return done == bytes.size();
}

void ServeProcess::CloseInput() {
  if (input_ != nullptr) CloseHandle(input_);
  input_ = nullptr;
}

bool ServeProcess::WaitForOutput(const std::string& part, DWORD timeoutMs) const {
  return WaitFor([&] { return Output().find(part) != std::string::npos; }, timeoutMs);
}

bool ServeProcess::WaitForErrors(const std::string& part, DWORD timeoutMs) const {
  return WaitFor([&] { return Errors().find(part) != std::string::npos; }, timeoutMs);
}

DWORD ServeProcess::Finish(DWORD timeoutMs) {
  if (process_ == nullptr) return STILL_ACTIVE;
  WaitFor([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs);
  DWORD status = STILL_ACTIVE;
  GetExitCodeProcess(process_, &status);
  if (status == STILL_ACTIVE) {
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 10000);
  }
  CloseHandle(process_);
  process_ = nullptr;
  return status;
}

}  // namespace e2e
