#pragma once
// What handing a line from serve's input thread to its DDE thread costs:
// from the read of its bytes until the DDE thread acts on it.  Kept on the
// DDE thread; written with the program's counts at the end of serving
// (dde/repair_counts.h): serve.handover_lines, and serve.handover_us_p25,
// _p50 and _p75 over the lines kept (the first kMostKept).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ddecmd {

class HandOverTimes {
 public:
  static constexpr std::size_t kMostKept = 100000;

  // A line read at `readAt` (QueryPerformanceCounter) is acted on now.
  void Add(std::int64_t readAt);
  void Count() const;

 private:
  std::uint64_t lines_ = 0;
  std::vector<std::uint32_t> micros_;
};

}  // namespace ddecmd
