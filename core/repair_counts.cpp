#include "core/repair_counts.h"

#include <array>
#include <utility>

namespace core {

std::string FormatServerRepairCounts(const ServerRepairCounts& counts) {
  const std::array<std::pair<const char*, std::uint64_t>, 6> lines{{
      {"server.verified", counts.verified},
      {"server.failed", counts.failed},
      {"server.skipped_own_process", counts.skippedOwnProcess},
      {"server.skipped_unknown_partner", counts.skippedUnknownPartner},
      {"server.warm_link", counts.warmLink},
      {"server.execute_freed", counts.executeFreed},
  }};
  std::string text;
  for (const auto& [name, value] : lines) text += std::string(name) + " " + std::to_string(value) + "\n";
  return text;
}

}  // namespace core
