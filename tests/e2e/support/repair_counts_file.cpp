#include "tests/e2e/support/repair_counts_file.h"

#include <windows.h>

#include <fstream>
#include <iterator>

#include "dde/repair_counts.h"

namespace e2e {

RepairCountsFile::RepairCountsFile(const std::string& tag) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  path_ = std::string(folder) + "repair-counts-" + tag + "-" + std::to_string(GetCurrentProcessId()) + ".txt";
  DeleteFileA(path_.c_str());  // a file left by an earlier process with this id
}

RepairCountsFile::~RepairCountsFile() { DeleteFileA(path_.c_str()); }

std::unique_ptr<ScopedEnvironment> RepairCountsFile::NameForChildren() const {
  return std::make_unique<ScopedEnvironment>(dde::kRepairCountsVariable, path_);
}

void RepairCountsFile::Read() {
  std::ifstream file(path_, std::ios::binary);
  text_.assign(std::istreambuf_iterator<char>(file), {});
  counts_ = core::ParseRepairCounts(text_);
}

std::uint64_t RepairCountsFile::Count(const std::string& name) const {
  const auto found = counts_.find(name);
  return found != counts_.end() ? found->second : 0;
}

}  // namespace e2e
