#pragma once
// The Wine repair's counts of a program the benchmark starts: the program
// writes them at exit as "name value" lines to the file that
// DDE_REPAIR_COUNTS_FILE names.  Only the benchmark sets that variable, and
// only for the programs it starts while a CountsFile is exposed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/repair_counts.h"

namespace bench {

class CountsFile {
 public:
  CountsFile() = default;
  // A new, empty file of the temporary directory, named in this process's
  // environment until Hide(): programs started meanwhile inherit it.
  void Expose();
  static void Hide();
  // The counts as one line ("server.verified 12, server.failed 0, ..."),
  // or why there are none; the file goes, the counts stay for Taken().
  std::string Take();
  // A count of the last Take(); nothing when it was not written.
  std::optional<std::uint64_t> Taken(std::string_view name) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  core::RepairCounts taken_;
};

}  // namespace bench
