#include "core/repair_counts.h"

#include <charconv>

namespace core {

std::string FormatRepairCounts(const RepairCounts& counts) {
  std::string text;
  for (const auto& [name, value] : counts) {
    text += name;
    text += ' ';
    text += std::to_string(value);
    text += '\n';
  }
  return text;
}

RepairCounts ParseRepairCounts(std::string_view text) {
  RepairCounts counts;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t space = line.find(' ');
    if (space == 0 || space == std::string_view::npos) continue;
    const std::string_view digits = line.substr(space + 1);
    std::uint64_t value = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || rest != digits.data() + digits.size() || digits.empty()) continue;
    counts[std::string(line.substr(0, space))] = value;
  }
  return counts;
}

}  // namespace core
