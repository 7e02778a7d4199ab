#include "bench/bursts.h"

namespace bench {

Alternation Alternate(int bursts, std::size_t measures, const Turn& turn) {
  Alternation result;
  result.turns.resize(measures);
  result.ratios.resize(measures);
  for (int burst = 0; burst < bursts; ++burst) {
    std::vector<double> values[2];
    for (int step = 0; step < 2; ++step) {
      const int side = SideOf(burst, step);
      values[side] = turn(side, burst);
      values[side].resize(measures, -1);
    }
    for (std::size_t m = 0; m < measures; ++m) {
      for (int side = 0; side < 2; ++side) {
        if (values[side][m] >= 0) result.turns[m][side].push_back(values[side][m]);
      }
      if (values[0][m] >= 0 && values[1][m] > 0) result.ratios[m].push_back(values[0][m] / values[1][m]);
    }
  }
  return result;
}

}  // namespace bench
