#include "core/monitor_ring.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace core::monitor {
namespace {

using Atomic = std::atomic_ref<std::uint64_t>;

std::uint64_t Load(std::uint64_t& field) { return Atomic(field).load(std::memory_order_acquire); }
void Store(std::uint64_t& field, std::uint64_t value) { Atomic(field).store(value, std::memory_order_release); }

std::size_t Physical(std::uint64_t offset) { return static_cast<std::size_t>(offset & (kDataAreaBytes - 1)); }

}  // namespace

RingView ViewAt(void* base) {
  auto* bytes = static_cast<std::uint8_t*>(base);
  return {reinterpret_cast<RingHeader*>(bytes), reinterpret_cast<Record*>(bytes + kRecordsOffset),
          bytes + kDataOffset};
}

void InitializeRing(RingView ring, std::uint32_t monitorPid, Mode mode, std::uint32_t dataLimit,
                    std::uint64_t nowMs) {
  RingHeader& header = *ring.header;
  header.magic = kRingMagic;
  header.layoutVersion = kLayoutVersion;
  header.headerBytes = sizeof(RingHeader);
  header.recordBytes = sizeof(Record);
  header.recordSlots = kRecordSlots;
  header.dataAreaBytes = kDataAreaBytes;
  header.dataLimit = std::min(dataLimit, kLargestData);
  header.monitorPid = monitorPid;
  header.mode = static_cast<std::uint32_t>(mode);
  header.state = static_cast<std::uint32_t>(RingState::kStarting);
  Store(header.heartbeatMs, nowMs);
}

bool LayoutMatches(const RingHeader& header) {
  return header.magic == kRingMagic && header.layoutVersion == kLayoutVersion &&
         header.headerBytes == sizeof(RingHeader) && header.recordBytes == sizeof(Record) &&
         header.recordSlots == kRecordSlots && header.dataAreaBytes == kDataAreaBytes &&
         header.dataLimit <= kLargestData;
}

bool HeartbeatFresh(const RingHeader& header, std::uint64_t nowMs) {
  if (std::atomic_ref<const std::uint32_t>(header.state).load(std::memory_order_acquire) ==
      static_cast<std::uint32_t>(RingState::kClosed))
    return false;
  const std::uint64_t beat = std::atomic_ref<const std::uint64_t>(header.heartbeatMs).load(std::memory_order_acquire);
  return nowMs < beat || nowMs - beat <= kHeartbeatStaleMs;
}

std::optional<std::uint64_t> ReserveRecord(RingView ring) {
  RingHeader& header = *ring.header;
  std::uint64_t reserved = Load(header.reserved);
  for (std::uint32_t attempt = 0; attempt < kReserveAttempts; ++attempt) {
    if (reserved - Load(header.readIndex) >= kRecordSlots) break;
    if (Atomic(header.reserved).compare_exchange_weak(reserved, reserved + 1, std::memory_order_acq_rel))
      return reserved;
  }
  Atomic(header.lost).fetch_add(1, std::memory_order_relaxed);
  return std::nullopt;
}

Record& RecordAt(RingView ring, std::uint64_t sequence) {
  return ring.records[static_cast<std::size_t>(sequence & (kRecordSlots - 1))];
}

std::optional<std::uint64_t> ReserveData(RingView ring, std::uint32_t bytes) {
  RingHeader& header = *ring.header;
  std::uint64_t reserved = Load(header.dataReserved);
  for (std::uint32_t attempt = 0; attempt < kReserveAttempts; ++attempt) {
    if (reserved + bytes - Load(header.dataReleased) > kDataAreaBytes) return std::nullopt;
    if (Atomic(header.dataReserved).compare_exchange_weak(reserved, reserved + bytes, std::memory_order_acq_rel))
      return reserved;
  }
  return std::nullopt;
}

void WriteData(RingView ring, std::uint64_t offset, const void* bytes, std::uint32_t size) {
  const std::size_t start = Physical(offset);
  const std::size_t first = std::min<std::size_t>(size, kDataAreaBytes - start);
  std::memcpy(ring.data + start, bytes, first);
  std::memcpy(ring.data, static_cast<const std::uint8_t*>(bytes) + first, size - first);
}

void CommitRecord(RingView ring, std::uint64_t sequence) { Store(RecordAt(ring, sequence).committed, sequence + 1); }

NextRecord Peek(RingView ring) {
  RingHeader& header = *ring.header;
  const std::uint64_t next = Load(header.readIndex);
  if (Load(RecordAt(ring, next).committed) == next + 1) return NextRecord::kReady;
  return Load(header.reserved) > next ? NextRecord::kPending : NextRecord::kNone;
}

Record CopyNext(RingView ring) {
  Record copy;
  std::memcpy(&copy, &RecordAt(ring, Load(ring.header->readIndex)), sizeof(copy));
  return copy;
}

std::optional<std::string> CopyData(RingView ring, const Record& record) {
  if (record.storedSize > kLargestData) return std::nullopt;
  const std::uint64_t released = Load(ring.header->dataReleased);
  if (record.dataOffset + record.storedSize < record.dataOffset || record.dataOffset + kDataAreaBytes < released)
    return std::nullopt;
  std::string bytes(record.storedSize, '\0');
  const std::size_t start = Physical(record.dataOffset);
  const std::size_t first = std::min<std::size_t>(record.storedSize, kDataAreaBytes - start);
  std::memcpy(bytes.data(), ring.data + start, first);
  std::memcpy(bytes.data() + first, ring.data, record.storedSize - first);
  // A writer that reserved past this record's bytes plus the area's length
  // may have overwritten them while they were copied.
  std::atomic_thread_fence(std::memory_order_acquire);
  if (Load(ring.header->dataReserved) > record.dataOffset + kDataAreaBytes) return std::nullopt;
  return bytes;
}

void Release(RingView ring, const Record& record) {
  RingHeader& header = *ring.header;
  if (record.storedSize <= kLargestData) {
    const std::uint64_t end = record.dataOffset + record.storedSize;
    // Within what writers reserved: a hostile offset must not free the area.
    if (end > Load(header.dataReleased) && end <= Load(header.dataReserved)) Store(header.dataReleased, end);
  }
  Skip(ring);
}

void Skip(RingView ring) { Store(ring.header->readIndex, Load(ring.header->readIndex) + 1); }

}  // namespace core::monitor
