#pragma once
// The Wine repair's counts of a program the benchmark starts: the program
// writes them at exit as "name value" lines to the file that
// DDE_REPAIR_COUNTS_FILE names.  Only the benchmark sets that variable, and
// only for the programs it starts while a CountsFile is exposed.

#include <string>

namespace bench {

class CountsFile {
 public:
  CountsFile() = default;
  // A new, empty file of the temporary directory, named in this process's
  // environment until Hide(): programs started meanwhile inherit it.
  void Expose();
  static void Hide();
  // The counts as one line ("server.verified 12, server.failed 0, ..."),
  // or why there are none; the file goes.
  std::string Take();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace bench
