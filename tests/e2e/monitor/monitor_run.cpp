#include "tests/e2e/monitor/monitor_run.h"

#include <cstdio>

#include "core/byte_display.h"
#include "core/crc32.h"
#include "monitor/hook_exports.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {

MonitorRun::MonitorRun(const std::wstring& arguments) : run_(L"monitor --verbose " + arguments) {}

bool MonitorRun::WaitUntilWatching() {
  return WaitFor([&] { return run_.ErrorSoFar().find("monitor: watching") != std::string::npos; }, 60000);
}

std::vector<std::string> MonitorRun::Lines() const {
  std::vector<std::string> lines;
  const std::string out = run_.OutputSoFar();
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(out.substr(start, end - start));
  return lines;
}

std::optional<std::string> MonitorRun::WaitForLine(const std::vector<std::string>& parts) const {
  std::optional<std::string> found;
  WaitFor([&] {
    for (const std::string& line : Lines()) {
      bool all = true;
      for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
      if (all) {
        found = line;
        return true;
      }
    }
    return false;
  }, 30000, 50);
  return found;
}

HookStats HookStatsHere() {
  HMODULE module = GetModuleHandleA(monitor::kHookDllName);
  if (module == nullptr) return {};
  using Stats = void(WINAPI*)(unsigned*, unsigned long long*, unsigned*);
  const auto stats = reinterpret_cast<Stats>(reinterpret_cast<void*>(GetProcAddress(module, monitor::kHookStats)));
  HookStats result{true};
  if (stats != nullptr) stats(&result.hookedThreads, &result.calls, &result.liveRings);
  return result;
}

std::string PartyOf(const char* program, DWORD pid) {
  return std::string(program) + ":" + std::to_string(pid) + ":";
}

std::string DataFields(const std::string& bytes, std::size_t shown) {
  char crc[16];
  std::snprintf(crc, sizeof(crc), "%08x", static_cast<unsigned>(core::Crc32(bytes.data(), bytes.size())));
  std::string fields = " size=" + std::to_string(bytes.size()) + " crc=" + crc;
  if (shown < bytes.size()) fields += " shown=" + std::to_string(shown);
  return fields + " data=" + core::EscapeBytes(bytes.substr(0, shown));
}

}  // namespace e2e
