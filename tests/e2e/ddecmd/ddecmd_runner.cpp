#include "tests/e2e/ddecmd/ddecmd_runner.h"

#include <atomic>

#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

std::wstring UniqueTemporaryPath(const wchar_t* stem) {
  static std::atomic<unsigned> serial{0};
  wchar_t directory[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, directory);
  return std::wstring(directory) + L"ddecmd_e2e_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
         std::to_wstring(serial++) + L"_" + stem;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                    written == bytes.size());
  CloseHandle(file);
  return ok;
}

std::string ReadWholeFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[64 * 1024];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

HANDLE InheritableFile(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

DdecmdRun::DdecmdRun(const std::wstring& arguments, const std::string& input)
    : outPath_(UniqueTemporaryPath(L"out")), errPath_(UniqueTemporaryPath(L"err")), inPath_(UniqueTemporaryPath(L"in")) {
  if (!WriteWholeFile(inPath_, input)) return;
  HANDLE in = InheritableFile(inPath_, GENERIC_READ, OPEN_EXISTING);
  HANDLE out = InheritableFile(outPath_, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = InheritableFile(errPath_, GENERIC_WRITE, CREATE_ALWAYS);
  const std::wstring path = Widen(BesideTests("ddecmd.exe"));
  std::wstring commandLine = L"\"" + path + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION info{};
  if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
  }
  for (HANDLE handle : {in, out, err}) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
}

DdecmdRun::~DdecmdRun() {
  Finish(0);
  for (const std::wstring* path : {&outPath_, &errPath_, &inPath_}) DeleteFileW(path->c_str());
}

std::string DdecmdRun::OutputSoFar() const { return ReadWholeFile(outPath_); }

std::string DdecmdRun::ErrorSoFar() const { return ReadWholeFile(errPath_); }

DdecmdResult DdecmdRun::Finish(DWORD timeoutMs) {
  DdecmdResult result;
  if (process_ == nullptr) return result;
  WaitFor([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs);
  GetExitCodeProcess(process_, &result.exitCode);
  if (result.exitCode == STILL_ACTIVE) {
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 10000);
  }
  CloseHandle(process_);
  process_ = nullptr;
  result.out = ReadWholeFile(outPath_);
  result.err = ReadWholeFile(errPath_);
  return result;
}

DdecmdResult RunDdecmd(const std::wstring& arguments, const std::string& input, DWORD timeoutMs) {
  DdecmdRun run(arguments, input);
  return run.Finish(timeoutMs);
}

std::size_t LineCount(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

TemporaryFile::TemporaryFile(const std::string& bytes) : path_(UniqueTemporaryPath(L"data")) {
  WriteWholeFile(path_, bytes);
}

TemporaryFile::~TemporaryFile() { DeleteFileW(path_.c_str()); }

std::string TemporaryFile::Read() const { return ReadWholeFile(path_); }

}  // namespace e2e
