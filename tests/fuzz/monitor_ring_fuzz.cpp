// The monitor's reading of a ring that other processes write: whatever a
// writer leaves in the fields it owns and in a record, the monitor reads
// no byte outside the ring, and decodes and prints without fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/monitor_message.h"
#include "core/monitor_ring.h"
#include "core/monitor_view.h"

using namespace core::monitor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<std::uint8_t[]> memory(new std::uint8_t[kRingBytes]());
  const RingView ring = ViewAt(memory.get());
  InitializeRing(ring, 1, Mode::kTargeted, 64, 0);
  RingHeader& header = *ring.header;
  header.readIndex = 0;
  header.dataReleased = 0;
  // What writers own: their reservations, then a record.
  std::uint64_t fields[2] = {};
  const std::size_t fieldBytes = std::min(size, sizeof(fields));
  std::memcpy(fields, data, fieldBytes);
  header.reserved = fields[0];
  header.dataReserved = fields[1];
  Record& slot = RecordAt(ring, 0);
  std::memset(&slot, 0, sizeof(slot));
  std::memcpy(&slot, data + fieldBytes, std::min(size - fieldBytes, sizeof(slot)));
  slot.committed = 1;
  MonitorView view({}, (size & 1) != 0, [](std::uint32_t) { return std::string("p.exe"); },
                   [](std::uint32_t) { return std::string("Registered"); });
  if (Peek(ring) == NextRecord::kReady) {
    const Record record = CopyNext(ring);
    const auto bytes = CopyData(ring, record);
    if (const auto message = DecodeRecord(record, bytes, header.dataLimit)) view.Add(*message, 5, 5);
    Release(ring, record);
  }
  view.Flush();
  return 0;
}
