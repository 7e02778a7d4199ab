#pragma once
// The command line of `ddecmd monitor [options]`, read into a plain record
// before anything is hooked.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/monitor_filter.h"

namespace core::ddecmd {

inline constexpr std::uint32_t kDefaultMonitorData = 64;

struct MonitorOptions {
  std::uint32_t dataBytes = kDefaultMonitorData;  // --data N, up to core::monitor::kLargestData
  bool hex = false;
  bool global = false;
  bool verbose = false;
  bool recordNothing = false;  // hooks set, nothing written: what they alone cost
  std::optional<std::uint32_t> durationMs;
  core::monitor::Filter filter;
};

struct MonitorParseResult {
  std::optional<MonitorOptions> options;
  bool help = false;
  std::string error;
};

// Whether the command line asks for monitor.
bool IsMonitorCommand(const std::vector<std::string>& arguments);

// `arguments` without the program's own name.
MonitorParseResult ParseMonitorArguments(const std::vector<std::string>& arguments);

}  // namespace core::ddecmd
