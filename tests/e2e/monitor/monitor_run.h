#pragma once
// `ddecmd monitor` run for a test: its lines read back as they come, the
// hook DLL's own counts in this process (it is loaded here once a hook of
// it runs here), and the DDE lines a test looks for.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ddecmd/ddecmd_runner.h"

namespace e2e {

class MonitorRun {
 public:
  // `arguments` follow "monitor --verbose".
  explicit MonitorRun(const std::wstring& arguments = L"");
  // Once it says it watches; false if it does not within the patience.
  bool WaitUntilWatching();
  std::vector<std::string> Lines() const;
  // The first line that has every one of `parts`, waiting for it.
  std::optional<std::string> WaitForLine(const std::vector<std::string>& parts) const;
  DdecmdRun& run() { return run_; }

 private:
  DdecmdRun run_;
};

struct HookStats {
  bool loaded = false;
  unsigned hookedThreads = 0;
  unsigned long long calls = 0;
  unsigned liveRings = 0;
};
// The DLL's counts in this process; `loaded` false when it never came.
HookStats HookStatsHere();

// "Zumbrel.exe:PID:" and the like, as a line names a program.
std::string PartyOf(const char* program, DWORD pid);

// The fields of a data block's bytes: size, CRC-32 and the bytes escaped
// as the line shows them, cut to `shown` bytes.
std::string DataFields(const std::string& bytes, std::size_t shown = 64);

}  // namespace e2e
