// Figures of Zumbrel and Quorla beside the thinnest DDEML programs, printed
// and written as CSV; it judges nothing.
//   dde_bench [--quick] [--csv PATH] [--sections 1,2,...] [--requests N]
// Section 9, the long life, runs only when named.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/harness.h"

namespace {

bench::Options ParseOptions(int argc, char** argv) {
  bench::Options options;
  options.csvPath = "build/bench/dde_bench.csv";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options.quick = true;
    } else if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc) {
      options.csvPath = argv[++i];
    } else if (std::strcmp(argv[i], "--requests") == 0 && i + 1 < argc) {
      options.requests = std::atol(argv[++i]);
    } else if (std::strcmp(argv[i], "--sections") == 0 && i + 1 < argc) {
      for (const char* p = argv[++i]; *p != '\0'; ++p) {
        if (*p >= '1' && *p <= '9') options.sections.insert(*p - '0');
      }
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Options options = ParseOptions(argc, argv);
  using Section = void (*)(const bench::Options&, bench::Report&);
  constexpr Section kSections[] = {bench::RoundTrips, bench::QuorlaPress,   bench::Payloads,
                                   bench::AdviseFanOut, bench::StartUp,       bench::Steadiness,
                                   bench::TextShown,  bench::QuorlaLongRun, bench::LongLife};
  constexpr int kCount = static_cast<int>(sizeof(kSections) / sizeof(kSections[0]));
  constexpr int kOnRequestOnly = 9;
  std::printf("dde_bench%s: medians [25th..75th percentile]; ratios are ours / reference, burst by burst\n",
              options.quick ? " (quick run)" : "");
  bench::Report report;
  for (int n = 1; n <= kCount; ++n) {
    const bool wanted = options.sections.empty() ? n != kOnRequestOnly : options.sections.count(n) != 0;
    if (wanted) kSections[n - 1](options, report);
  }
  const bool written = report.WriteCsv(options.csvPath);
  std::printf("\nCSV %s %s\n", written ? "written to" : "NOT written to", options.csvPath.c_str());
  return written ? 0 : 1;
}
