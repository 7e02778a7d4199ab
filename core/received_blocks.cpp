#include "core/received_blocks.h"

#include <algorithm>

namespace core {
namespace {

constexpr std::size_t kHeaderBytes = 4;

}  // namespace

bool IsFreeableArrival(const BlockFacts& arrived) {
  return arrived.handle != 0 && arrived.valid && arrived.lockCount == 0 && arrived.size >= kHeaderBytes &&
         (arrived.header.flags & kReleaseFlag) == 0 && arrived.header.format != 0;
}

bool MayFree(const BlockFacts& arrived, const BlockFacts& now) {
  return now.handle == arrived.handle && now.valid && now.lockCount == 0 && now.size == arrived.size &&
         now.header == arrived.header;
}

Arrival ReceivedBlockLedger::Record(const BlockFacts& arrived) {
  if (!IsFreeableArrival(arrived)) return Arrival::Skipped;
  const auto known = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.arrived.handle == arrived.handle; });
  if (known != entries_.end()) {
    // Someone freed the first block and the handle came back for another:
    // neither can be told apart from the other now.
    known->duplicate = true;
    return Arrival::Duplicate;
  }
  entries_.push_back({arrived, next_++, false});
  return Arrival::Recorded;
}

std::vector<ReceivedBlockLedger::Entry> ReceivedBlockLedger::TakeSince(std::uint64_t mark,
                                                                       std::uintptr_t alsoHandle) {
  std::vector<Entry> taken;
  const auto stays = [&](const Entry& e) {
    return e.sequence < mark && (alsoHandle == 0 || e.arrived.handle != alsoHandle);
  };
  const auto split = std::stable_partition(entries_.begin(), entries_.end(), stays);
  taken.assign(split, entries_.end());
  entries_.erase(split, entries_.end());
  return taken;
}

}  // namespace core
