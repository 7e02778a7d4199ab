// Any sequence of arrivals, scopes opening and scopes ending: no block is
// handed out twice, a scope gets only what arrived while it was open (and
// the block of the message it dispatches), nothing is lost, and a handle
// that arrived twice while kept is never handed out as freeable.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "core/received_blocks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  core::ReceivedBlockLedger ledger;
  std::vector<std::uint64_t> marks;
  std::map<std::uintptr_t, std::uint64_t> kept;  // handle -> sequence it was recorded with
  std::set<std::uintptr_t> doubled;
  std::uint64_t sequence = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    const std::uintptr_t handle = 4 + 8 * ((b >> 2) & 7);
    switch (b & 3) {
      case 0:
      case 1: {
        const std::uint16_t flags = (b & 0x40) != 0 ? core::kReleaseFlag : 0;
        const std::uint16_t format = (b & 0x80) != 0 ? 1 : 0;
        const core::BlockFacts block{handle, true, 0, 3u + (b >> 5), {flags, format}};
        const core::Arrival arrival = ledger.Record(block);
        if (!core::IsFreeableArrival(block)) {
          if (arrival != core::Arrival::Skipped) std::abort();
        } else if (kept.count(handle) != 0) {
          if (arrival != core::Arrival::Duplicate) std::abort();
          doubled.insert(handle);
        } else {
          if (arrival != core::Arrival::Recorded) std::abort();
          kept[handle] = sequence++;
        }
        break;
      }
      case 2:
        marks.push_back(ledger.Mark());
        break;
      case 3: {
        const std::uint64_t mark = marks.empty() ? 0 : marks.back();
        if (!marks.empty()) marks.pop_back();
        const std::uintptr_t also = (b & 0x80) != 0 ? handle : 0;
        for (const auto& entry : ledger.TakeSince(mark, also)) {
          const auto found = kept.find(entry.arrived.handle);
          if (found == kept.end()) std::abort();  // handed out twice, or never kept
          if (found->second < mark && entry.arrived.handle != also) std::abort();
          if (entry.duplicate != (doubled.count(entry.arrived.handle) != 0)) std::abort();
          kept.erase(found);
          doubled.erase(entry.arrived.handle);
        }
        for (const auto& [h, seq] : kept) {
          if (seq >= mark || h == also) std::abort();  // left behind
        }
        break;
      }
    }
    if (ledger.Pending() != kept.size()) std::abort();
  }
  return 0;
}
