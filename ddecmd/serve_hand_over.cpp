#include "ddecmd/serve_hand_over.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "dde/repair_counts.h"

namespace ddecmd {

void HandOverTimes::Add(std::int64_t readAt) {
  ++lines_;
  if (micros_.size() >= kMostKept) return;
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  micros_.push_back(static_cast<std::uint32_t>((now.QuadPart - readAt) * 1000000 / frequency.QuadPart));
}

void HandOverTimes::Count() const {
  if (lines_ == 0) return;
  dde::AddRepairCount("serve.handover_lines", lines_);
  std::vector<std::uint32_t> sorted = micros_;
  std::sort(sorted.begin(), sorted.end());
  for (const int quarter : {1, 2, 3}) {
    const std::size_t at = std::min(sorted.size() - 1, sorted.size() * quarter / 4);
    dde::AddRepairCount("serve.handover_us_p" + std::to_string(quarter * 25), sorted[at]);
  }
}

}  // namespace ddecmd
