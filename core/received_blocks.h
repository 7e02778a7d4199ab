#pragma once
// Blocks of received DDE data that a client's library keeps for nobody, and
// when one of them may be freed by the client itself.  Which blocks those are
// is said at the Win32 side (dde/client_data_repair.h; why, in WINE.md); this
// is the bookkeeping and the rule, free of any system call.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

// The first four bytes of a DDE data block: a word of flags, then the format.
struct DataBlockHeader {
  std::uint16_t flags = 0;
  std::uint16_t format = 0;
  bool operator==(const DataBlockHeader&) const = default;
};

// The sender asks the receiver to free the block (fRelease).
inline constexpr std::uint16_t kReleaseFlag = 0x2000;

// A block as it arrived, or as it is when its time comes.
struct BlockFacts {
  std::uintptr_t handle = 0;
  bool valid = false;  // a live handle
  unsigned lockCount = 0;
  std::size_t size = 0;
  DataBlockHeader header;
};

enum class Arrival {
  Recorded,    // kept track of until its scope ends
  Skipped,     // not ours to free: the library frees it, or it cannot be told apart
  Duplicate,   // a handle already kept track of: neither will be freed
};

// Whether a block that has just arrived is one the client may free later: a
// live, unlocked block of at least a header, the sender not asking for its
// release, and a format other than 0 (a block {0, 0} is also what a format-0
// data handle of the library looks like, so it could not be verified).
bool IsFreeableArrival(const BlockFacts& arrived);

// A block kept track of may be freed only when it is still live, unlocked,
// and of the size and header it arrived with.
bool MayFree(const BlockFacts& arrived, const BlockFacts& now);

// The blocks kept track of, in the order they arrived.  A scope takes a
// mark when it opens and, when it ends, takes out what arrived since.
class ReceivedBlockLedger {
 public:
  struct Entry {
    BlockFacts arrived;
    std::uint64_t sequence = 0;
    bool duplicate = false;
  };

  Arrival Record(const BlockFacts& arrived);

  std::uint64_t Mark() const { return next_; }

  // Takes out the entries recorded at or after `mark`, and the entry of
  // `alsoHandle` (nonzero: the block of a message retrieved before the scope
  // opened, and handled inside it).
  std::vector<Entry> TakeSince(std::uint64_t mark, std::uintptr_t alsoHandle = 0);

  std::size_t Pending() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
  std::uint64_t next_ = 0;
};

}  // namespace core
