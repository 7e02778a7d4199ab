#pragma once
// The benchmark's figures: printed as a table as they come, and written as
// CSV at the end so runs can be compared.

#include <optional>
#include <string>
#include <vector>

#include "bench/stats.h"

namespace bench {

struct Figure {
  std::string section;
  std::string caseName;
  std::string metric;
  std::string unit;
  std::string oursName;  // "Zumbrel" or "Quorla"
  Summary ours;
  std::string refName;   // what it is measured against
  std::optional<Summary> ref;
  // Ours over the reference, burst by burst where the bursts interleave.
  std::optional<Summary> ratio;
  std::string target;    // what the figure is held to, printed, never judged
  std::string note;
};

class Report {
 public:
  void Section(const std::string& title);
  void Add(const Figure& figure);
  void Note(const std::string& line);
  bool WriteCsv(const std::string& path) const;

 private:
  std::vector<Figure> figures_;
};

}  // namespace bench
