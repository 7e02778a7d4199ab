#include "bench/stats.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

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
  Summary s{Quantile(samples, 0.5), Quantile(samples, 0.25), Quantile(samples, 0.75), Quantile(samples, 0.99),
            samples.size()};
  const std::size_t n = samples.size();
  if (n >= 6) {
    // Between the order statistics of ranks n/2 - 0.98 sqrt(n) and
    // 1 + n/2 + 0.98 sqrt(n), counted from 1.
    const double half = 0.98 * std::sqrt(static_cast<double>(n));
    const double middle = static_cast<double>(n) / 2;
    const auto low = static_cast<std::size_t>(std::max(1.0, std::round(middle - half))) - 1;
    const auto high = std::min(n, static_cast<std::size_t>(std::round(1 + middle + half))) - 1;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    s.medianLow = sorted[low];
    s.medianHigh = sorted[high];
  }
  return s;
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
