// Any bytes as a file of repair counts: whatever is read back is written
// again so that it reads back the same, and every name read is one that a
// line can carry.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/repair_counts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const core::RepairCounts counts = core::ParseRepairCounts(text);
  for (const auto& [name, value] : counts) {
    if (name.empty() || name.find(' ') != std::string_view::npos || name.find('\n') != std::string_view::npos) {
      std::abort();
    }
  }
  if (core::ParseRepairCounts(core::FormatRepairCounts(counts)) != counts) std::abort();
  return 0;
}
