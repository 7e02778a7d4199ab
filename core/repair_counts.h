#pragma once
// What a program's Wine repairs did in one run, as the lines a benchmark
// reads from the file they are written to at exit: one `name value` line
// each ("client.freed 12").  A Wine whose library allocates differently
// shows here first, as failed predictions (blocks left alone), never as a
// wrong free.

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

struct ServerRepairCounts {
  std::uint64_t verified = 0;             // message copies checked and freed
  std::uint64_t failed = 0;               // predicted blocks that were not the copy: left alone
  std::uint64_t skippedOwnProcess = 0;    // replies to a client in this process: no prediction
  std::uint64_t skippedUnknownPartner = 0;  // the client's process could not be told
  std::uint64_t warmLink = 0;             // advise updates of loops that carry no data
  std::uint64_t executeFreed = 0;         // execute commands' data freed
};

std::string FormatServerRepairCounts(const ServerRepairCounts& counts);

}  // namespace core
