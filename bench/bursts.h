#pragma once
// The one measurement loop of every side-by-side figure: bursts in which
// both sides take a turn, the side that goes first alternating, so a slow
// minute of this shared machine weighs on both; and ours over the
// reference, burst by burst.

#include <array>
#include <functional>
#include <vector>

namespace bench {

// Which of the two sides goes first in a burst.
inline int SideOf(int burst, int turn) { return (burst % 2 == 0) ? turn : 1 - turn; }

struct Alternation {
  // [measure][side]: what each turn gave, one value per burst.
  std::vector<std::array<std::vector<double>, 2>> turns;
  // [measure]: ours / reference, for the bursts where both sides measured.
  std::vector<std::vector<double>> ratios;
};

// One side's turn of one burst: a value per measure (a total time, a rate),
// negative where it could not be measured.  Side 0 is ours.
using Turn = std::function<std::vector<double>(int side, int burst)>;

Alternation Alternate(int bursts, std::size_t measures, const Turn& turn);

}  // namespace bench
