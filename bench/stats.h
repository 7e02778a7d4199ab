#pragma once
// Order statistics of measured samples: medians with their spread, because
// these machines are shared and their speed swings.

#include <cstddef>
#include <vector>

namespace bench {

struct Summary {
  double median = 0;
  double p25 = 0;
  double p75 = 0;
  double p99 = 0;
  std::size_t count = 0;
  // Where the median lies, with 95 % confidence, whatever the samples'
  // distribution (the order statistics around it); both 0 for fewer than
  // 6 samples, where that says nothing.
  double medianLow = 0;
  double medianHigh = 0;
};

// Linear interpolation between the closest ranks; 0 for no samples.
double Quantile(std::vector<double> samples, double q);
Summary Summarize(const std::vector<double>& samples);

// Seconds on the system-wide performance counter, comparable across processes.
double Seconds();
double TicksToSeconds(long long ticks);

}  // namespace bench
