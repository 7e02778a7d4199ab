#pragma once
// The ring's protocol (core/monitor_layout.h) over a mapped view: what the
// hooks do to write a record, and what the monitor does to read one.  The
// writers' side never waits and allocates nothing; the reader's side
// trusts no field a writer wrote, so a torn or hostile record can make it
// print nonsense but never read or write outside the ring.

#include <cstdint>
#include <optional>
#include <string>

#include "core/monitor_layout.h"

namespace core::monitor {

struct RingView {
  RingHeader* header = nullptr;
  Record* records = nullptr;
  std::uint8_t* data = nullptr;
};

// The view of a ring mapped at `base` (kRingBytes long).
RingView ViewAt(void* base);

// The monitor makes its ring ready: the layout's constants, its process,
// mode and --data, the first heartbeat.  State stays kStarting.
void InitializeRing(RingView ring, std::uint32_t monitorPid, Mode mode, std::uint32_t dataLimit,
                    std::uint64_t nowMs);

// Whether a writer may use the ring: the layout it was made with is ours.
bool LayoutMatches(const RingHeader& header);

// Whether the ring's monitor still reads it, going by its state and
// heartbeat alone (its process must be checked apart).
bool HeartbeatFresh(const RingHeader& header, std::uint64_t nowMs);

// --- writers ---

// A record reserved, to be filled and committed; none (and `lost` counted)
// when the ring is full or too contended.
std::optional<std::uint64_t> ReserveRecord(RingView ring);
Record& RecordAt(RingView ring, std::uint64_t sequence);
// Space for `bytes` of data (unwrapped offset), or none when it is full.
std::optional<std::uint64_t> ReserveData(RingView ring, std::uint32_t bytes);
// Copies into the data area at an unwrapped offset, wrapping round its end.
void WriteData(RingView ring, std::uint64_t offset, const void* bytes, std::uint32_t size);
void CommitRecord(RingView ring, std::uint64_t sequence);

// --- the reader ---

enum class NextRecord { kNone, kPending, kReady };
// What waits at the read position: nothing reserved, reserved but not yet
// committed, or ready.
NextRecord Peek(RingView ring);
// A copy of the record at the read position (after Peek said kReady).
Record CopyNext(RingView ring);
// The record's stored bytes, when they lie within the data area and no
// writer has reached them again since; none otherwise.
std::optional<std::string> CopyData(RingView ring, const Record& record);
// Done with the record at the read position: the slot and its data are free.
void Release(RingView ring, const Record& record);
// Past a record whose writer never committed it (its process died).
void Skip(RingView ring);

}  // namespace core::monitor
