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
  taken_.clear();
  if (path_.empty()) return "no counts file could be made";
  std::string text;
  if (std::FILE* in = std::fopen(path_.c_str(), "rb")) {
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, in)) != 0;) text.append(block, got);
    std::fclose(in);
  }
  DeleteFileA(path_.c_str());
  path_.clear();
  taken_ = core::ParseRepairCounts(text);
  std::string counts;
  for (const auto& [name, value] : taken_) counts += (counts.empty() ? "" : ", ") + name + ' ' + std::to_string(value);
  return counts.empty() ? "none written (this build keeps no counts, or it did not end by itself)" : counts;
}

std::optional<std::uint64_t> CountsFile::Taken(std::string_view name) const {
  const auto found = taken_.find(name);
  if (found == taken_.end()) return std::nullopt;
  return found->second;
}

}  // namespace bench
