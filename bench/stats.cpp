#include "bench/stats.h"

#include <windows.h>

#include <algorithm>

namespace bench {

double Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const double rank = q * static_cast<double>(samples.size() - 1);
  const auto below = static_cast<std::size_t>(rank);
  const std::size_t above = std::min(below + 1, samples.size() - 1);
  return samples[below] + (samples[above] - samples[below]) * (rank - static_cast<double>(below));
}

Summary Summarize(const std::vector<double>& samples) {
  return {Quantile(samples, 0.5), Quantile(samples, 0.25), Quantile(samples, 0.75), Quantile(samples, 0.99),
          samples.size()};
}

namespace {

double TicksPerSecond() {
  static const double perSecond = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  return perSecond;
}

}  // namespace

double TicksToSeconds(long long ticks) { return static_cast<double>(ticks) / TicksPerSecond(); }

double Seconds() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return TicksToSeconds(now.QuadPart);
}

}  // namespace bench
