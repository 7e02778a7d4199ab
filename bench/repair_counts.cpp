#include "bench/repair_counts.h"

#include <windows.h>

#include <cstdio>

#include "dde/repair_counts.h"

namespace bench {

void CountsFile::Expose() {
  char directory[MAX_PATH], file[MAX_PATH];
  if (GetTempPathA(MAX_PATH, directory) == 0 || GetTempFileNameA(directory, "drc", 0, file) == 0) return;
  path_ = file;
  SetEnvironmentVariableA(dde::kRepairCountsVariable, path_.c_str());
}

void CountsFile::Hide() { SetEnvironmentVariableA(dde::kRepairCountsVariable, nullptr); }

std::string CountsFile::Take() {
  if (path_.empty()) return "no counts file could be made";
  std::string counts;
  if (std::FILE* in = std::fopen(path_.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, in) != nullptr) {
      std::string entry(line);
      while (!entry.empty() && (entry.back() == '\n' || entry.back() == '\r')) entry.pop_back();
      if (entry.empty()) continue;
      counts += (counts.empty() ? "" : ", ") + entry;
    }
    std::fclose(in);
  }
  DeleteFileA(path_.c_str());
  path_.clear();
  return counts.empty() ? "none written (this build keeps no counts, or it did not end by itself)" : counts;
}

}  // namespace bench
