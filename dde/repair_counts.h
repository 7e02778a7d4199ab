#pragma once
// What the Wine repairs of a program did, counted for the benchmark and the
// tests: when the environment variable below names a file, the program
// writes every count there at exit, one `name value` line each
// ("client.freed 20000").  Nothing a DDE partner sees changes with it.

#include <cstdint>
#include <string_view>

namespace dde {

inline constexpr const char* kRepairCountsVariable = "DDE_REPAIR_COUNTS_FILE";

// Adds to a named count; the first use of a name lists it (so adding 0
// lists a count that may stay 0).  The first use also arranges the write at
// exit.  Any thread.
void AddRepairCount(std::string_view name, std::uint64_t amount = 1);

std::uint64_t RepairCount(std::string_view name);

// Writes the counts now (also done at exit); false when the variable names
// no file or the file cannot be written.
bool WriteRepairCounts();

}  // namespace dde
