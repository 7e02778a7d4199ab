#pragma once
// The counts a program's Wine repairs keep ("client.freed 12"), as the text
// of the file they are written to at exit: one `name value` line each.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace core {

using RepairCounts = std::map<std::string, std::uint64_t, std::less<>>;

std::string FormatRepairCounts(const RepairCounts& counts);

// Lines that are not a name, one space and a decimal value are ignored; a
// name given twice keeps its last value.
RepairCounts ParseRepairCounts(std::string_view text);

}  // namespace core
