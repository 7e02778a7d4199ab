// What a 32-bit `ddecmd monitor` in targeted mode costs a 64-bit program
// that does no DDE, on a 64-bit system: a window created and destroyed, a
// key and a click in this (64-bit) program, monitored against unmonitored,
// in alternating bursts.  The monitor is the ddecmd.exe named on the
// command line, with whatever lies beside it (its 32-bit DLL alone, or the
// 64-bit helper and DLL too, as it ships).  Each monitored turn has a
// monitor of its own, which ends by itself (--duration).  Prints figures
// and writes CSV; it judges nothing.
//   monitor64_bench --monitor WINDOWS_PATH_OF_DDECMD [--label TEXT] [--quick] [--csv PATH]

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/plain_thread.h"
#include "bench/bursts.h"
#include "bench/report.h"
#include "bench/stats.h"

namespace bench {
namespace {

constexpr DWORD kWarmMs = 600;            // untimed: lets the last monitor's hooks go
// Outlasts its settling and the turn on a loaded machine: a turn it did
// not outlast is dropped and counted.
constexpr DWORD kTurnMonitorMs = 12000;
constexpr DWORD kWatchingPatienceMs = 60000;
constexpr DWORD kEndPatienceMs = kTurnMonitorMs + 30000;

std::wstring TemporaryPath() {
  wchar_t directory[MAX_PATH] = {}, path[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, directory);
  GetTempFileNameW(directory, L"m64", 0, path);
  return path;
}

std::string ReadAll(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

// The 32-bit monitor, its standard error in a file, ended by its duration.
class Monitor {
 public:
  Monitor(const std::wstring& ddecmd, DWORD durationMs) : errPath_(TemporaryPath()) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE err = CreateFileW(errPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE none = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              OPEN_EXISTING, 0, nullptr);
    std::wstring commandLine = L"\"" + ddecmd + L"\" monitor --verbose --duration " + std::to_wstring(durationMs);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = none;
    startup.hStdOutput = none;
    startup.hStdError = err;
    PROCESS_INFORMATION info{};
    if (CreateProcessW(ddecmd.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &info)) {
      CloseHandle(info.hThread);
      process_ = info.hProcess;
    }
    for (HANDLE handle : {err, none}) {
      if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
  }
  ~Monitor() {
    Finish(0);
    DeleteFileW(errPath_.c_str());
  }
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  bool WaitUntilWatching() const {
    for (const ULONGLONG end = GetTickCount64() + kWatchingPatienceMs; GetTickCount64() < end; Sleep(50)) {
      if (ReadAll(errPath_).find("monitor: watching") != std::string::npos) return true;
      if (!Running()) return false;
    }
    return false;
  }
  bool Running() const { return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
  std::string Errors() const { return ReadAll(errPath_); }
  // Its exit status, once it has ended by itself; ended by force past the wait.
  DWORD Finish(DWORD timeoutMs) {
    if (process_ == nullptr) return STILL_ACTIVE;
    DWORD status = STILL_ACTIVE;
    if (WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process_, &status);
    if (status == STILL_ACTIVE) {
      TerminateProcess(process_, 99);
      WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
    process_ = nullptr;
    return status;
  }

 private:
  std::wstring errPath_;
  HANDLE process_ = nullptr;
};

std::vector<double> TimesOnAThreadOfItsOwn(int count) {
  std::vector<double> times;
  std::thread([&] { times = PlainThreadTimes(count); }).join();
  return times;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::wstring ddecmd;
  std::string label = "32-bit targeted monitor", csvPath = "build/bench/monitor64_bench.csv";
  bool quick = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    if (std::strcmp(argv[i], "--monitor") == 0 && i + 1 < argc) {
      const std::string path = argv[++i];
      ddecmd.assign(path.begin(), path.end());
    }
    if (std::strcmp(argv[i], "--label") == 0 && i + 1 < argc) label = argv[++i];
    if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc) csvPath = argv[++i];
  }
  if (ddecmd.empty()) {
    std::fprintf(stderr, "usage: monitor64_bench --monitor WINDOWS_PATH_OF_DDECMD [--label TEXT] [--quick] [--csv PATH]\n");
    return 64;
  }
  std::printf("monitor64_bench (%d-bit)%s: medians [25th..75th percentile]; ratios burst by burst\n",
              static_cast<int>(sizeof(void*) * 8), quick ? " (quick run)" : "");
  bench::Report report;
  report.Section("a 64-bit program that does no DDE: " + label + " against none");
  bench::RegisterPlainClass();
  const int count = quick ? 20 : 200;
  int failedStarts = 0, dropped = 0;
  std::string lastErrors;
  const bench::Alternation times = bench::Alternate(quick ? 2 : 10, 3, [&](int side, int) {
    if (side == 1) {
      Sleep(bench::kWarmMs);
      return bench::TimesOnAThreadOfItsOwn(count);
    }
    bench::Monitor monitor(ddecmd, bench::kTurnMonitorMs);
    if (!monitor.WaitUntilWatching()) {
      ++failedStarts;
      lastErrors = monitor.Errors();
      return std::vector<double>{-1, -1, -1};
    }
    const std::vector<double> result = bench::TimesOnAThreadOfItsOwn(count);
    const bool whole = monitor.Running();
    const DWORD status = monitor.Finish(bench::kEndPatienceMs);
    if (whole && status == 0) return result;
    ++dropped;
    return std::vector<double>{-1, -1, -1};
  });
  const char* names[3] = {"window created and destroyed", "key (down and up, SendInput)", "click (SendInput)"};
  for (int m = 0; m < 3; ++m) {
    report.Add({"M64", names[m], "time", "us", label, bench::Summarize(times.turns[m][0]), "no monitor",
                bench::Summarize(times.turns[m][1]), bench::Summarize(times.ratios[m]), "<= 1.10",
                times.turns[m][0].empty() ? "not measured" : ""});
  }
  if (dropped > 0) report.Note("monitored turns dropped (the monitor ended first): " + std::to_string(dropped));
  if (failedStarts > 0) report.Note("monitors that did not start: " + std::to_string(failedStarts) + "; " + lastErrors);
  const bool written = report.WriteCsv(csvPath);
  std::printf("\nCSV %s %s\n", written ? "written to" : "NOT written to", csvPath.c_str());
  return written ? 0 : 1;
}
