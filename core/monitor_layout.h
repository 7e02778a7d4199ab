#pragma once
// The shared-memory ring through which the hook DLL, loaded into every
// monitored process, hands each DDE message to a running `ddecmd monitor`.
//
// Contract:
// - Each monitor owns one ring: a named section of kRingBytes, laid out as
//   a RingHeader, kRecordSlots Records, then a data area of kDataAreaBytes.
//   Its name is RingName(slot) for the first slot 0..kMonitorSlots-1 not
//   in use; the hooks open every slot's name and write each message to
//   every live ring.
// - Only fixed-width fields, packed to 8 and checked below, so that a
//   32-bit and a 64-bit build of the hook DLL write the very same bytes.
//   Handles and windows travel as 64-bit numbers.
// - Writers never wait: they reserve a record by compare-and-swap on
//   `reserved`, give up and count it in `lost` when the ring is full (or
//   after kReserveAttempts tries), write it, then publish it by storing
//   its sequence number + 1 in `committed`.  Its bytes go to the data
//   area the same way (`dataReserved`); when they do not fit, the record
//   carries none and says so (kDataDropped).  Whole size and CRC-32 are
//   always of the message's whole data.
// - The monitor alone advances `readIndex` and `dataReleased`, beats
//   `heartbeatMs` (the system's tick count) and sets `state`.  It decodes
//   everything else defensively: another process wrote it.
// - A ring whose state is kClosed, or whose heartbeat is older than
//   kHeartbeatStaleMs while its monitor's process is gone (no process of
//   its id began at monitorCreationTime), is dead: the
//   hooks stop writing to it and remove the hooks it lists in
//   `monitorHooks` (once: whoever swaps monitorHookCount for 0).

#include <cstddef>
#include <cstdint>

namespace core::monitor {

inline constexpr std::uint32_t kRingMagic = 0x4D454444;  // "DDEM"
inline constexpr std::uint32_t kLayoutVersion = 1;
inline constexpr std::uint32_t kMonitorSlots = 8;
inline constexpr std::uint32_t kRecordSlots = 16384;        // a power of two
inline constexpr std::uint32_t kLargestData = 1u << 20;     // --data's maximum
inline constexpr std::uint32_t kDataAreaBytes = 16u << 20;  // a power of two
inline constexpr std::uint32_t kNameBytes = 256;            // an atom's name, 255 bytes and a zero
inline constexpr std::uint32_t kProgramBytes = 64;          // the receiving program's file name
inline constexpr std::uint32_t kMonitorHookSlots = 64;
inline constexpr std::uint32_t kBootstrapSlots = 64;
inline constexpr std::uint32_t kReserveAttempts = 64;
inline constexpr std::uint32_t kHeartbeatStaleMs = 3000;

// A monitor's mode: which of the hooks' procedures write to its ring.
enum class Mode : std::uint32_t {
  kTargeted = 1,  // hooks each thread set on itself once it took part in DDE
  kGlobal = 2,    // global hooks in every thread
};

enum class RingState : std::uint32_t { kStarting = 0, kLive = 1, kClosed = 2 };

// How a message reached its window.
enum class Origin : std::uint32_t { kPosted = 1, kSent = 2 };

// Record flags (Record::recordFlags).
inline constexpr std::uint32_t kDataDropped = 1u << 0;     // the data area was full
inline constexpr std::uint32_t kDataUnreadable = 1u << 1;  // its handle could not be locked
inline constexpr std::uint32_t kFirstNameRead = 1u << 2;   // firstName holds the atom's name
inline constexpr std::uint32_t kSecondNameRead = 1u << 3;  // secondName holds the atom's name
inline constexpr std::uint32_t kHasData = 1u << 4;         // the message carries a data block
inline constexpr std::uint32_t kHasOptions = 1u << 5;      // format and flags came from the block

#pragma pack(push, 8)

struct RingHeader {
  std::uint32_t magic;
  std::uint32_t layoutVersion;
  std::uint32_t headerBytes;
  std::uint32_t recordBytes;
  std::uint32_t recordSlots;
  std::uint32_t dataAreaBytes;
  std::uint32_t dataLimit;  // bytes of each message's data to keep (--data)
  std::uint32_t monitorPid;
  std::uint32_t mode;   // Mode
  std::uint32_t state;  // RingState
  std::uint64_t heartbeatMs;
  std::uint64_t reserved;      // records reserved so far (writers)
  std::uint64_t readIndex;     // records consumed (the monitor)
  std::uint64_t dataReserved;  // data bytes reserved so far (writers)
  std::uint64_t dataReleased;  // data bytes the monitor is done with
  std::uint64_t lost;          // records not written: the ring was full
  std::uint64_t monitorHookCount;
  std::uint64_t monitorHooks[kMonitorHookSlots];  // the hooks the monitor set
  // When the monitor's process began (the system's FILETIME): process ids
  // are soon reused, so a dead monitor is told apart from a new process.
  std::uint64_t monitorCreationTime;
  // Threads found with DDE windows at start, each with the hook that makes
  // it hook itself; that hook takes itself off (or the monitor does, while
  // the thread lives), whoever first swaps `hook` for 0.
  struct Bootstrap {
    std::uint64_t thread;
    std::uint64_t hook;
  } bootstraps[kBootstrapSlots];
  // Nonzero: the hooks are set and return once entered, writing nothing
  // (what the hooks alone cost a monitored program, to weigh recording by).
  std::uint32_t recordNothing;
  std::uint32_t unusedWord;
  std::uint8_t padding[2448];
};

struct Record {
  std::uint64_t committed;  // its sequence number + 1 once written
  std::uint64_t ticks;      // the performance counter when the hook ran
  std::uint64_t receiverWindow;
  std::uint64_t senderWindow;  // the message's wParam
  std::uint64_t dataOffset;    // where its bytes start in the data area (unwrapped)
  std::uint64_t rawValue;      // an ACK's second value, when it is no atom
  std::uint32_t receiverPid;
  std::uint32_t receiverTid;
  std::uint32_t senderPid;
  std::uint32_t message;  // WM_DDE_*
  std::uint32_t origin;   // Origin
  std::uint32_t format;   // clipboard format
  std::uint32_t flags;    // the block's flags word, or an ACK's status word
  std::uint32_t wholeSize;
  std::uint32_t crc32;
  std::uint32_t storedSize;
  std::uint32_t firstAtom;   // item, or application
  std::uint32_t secondAtom;  // topic
  std::uint32_t recordFlags;
  std::uint32_t reservedField;
  char receiverProgram[kProgramBytes];
  char firstName[kNameBytes];
  char secondName[kNameBytes];
};

#pragma pack(pop)

static_assert(sizeof(RingHeader) == 4096);
static_assert(offsetof(RingHeader, heartbeatMs) == 40);
static_assert(offsetof(RingHeader, reserved) == 48);
static_assert(offsetof(RingHeader, readIndex) == 56);
static_assert(offsetof(RingHeader, dataReserved) == 64);
static_assert(offsetof(RingHeader, dataReleased) == 72);
static_assert(offsetof(RingHeader, lost) == 80);
static_assert(offsetof(RingHeader, monitorHooks) == 96);
static_assert(offsetof(RingHeader, monitorCreationTime) == 608);
static_assert(offsetof(RingHeader, bootstraps) == 616);
static_assert(offsetof(RingHeader, recordNothing) == 1640);
static_assert(sizeof(Record) == 680);
static_assert(offsetof(Record, ticks) == 8);
static_assert(offsetof(Record, rawValue) == 40);
static_assert(offsetof(Record, receiverPid) == 48);
static_assert(offsetof(Record, reservedField) == 100);
static_assert(offsetof(Record, receiverProgram) == 104);
static_assert(offsetof(Record, firstName) == 168);
static_assert(offsetof(Record, secondName) == 424);
static_assert((kRecordSlots & (kRecordSlots - 1)) == 0);
static_assert((kDataAreaBytes & (kDataAreaBytes - 1)) == 0);
static_assert(kDataAreaBytes >= 4 * kLargestData);

inline constexpr std::size_t kRecordsOffset = sizeof(RingHeader);
inline constexpr std::size_t kDataOffset = kRecordsOffset + std::size_t{kRecordSlots} * sizeof(Record);
inline constexpr std::size_t kRingBytes = kDataOffset + kDataAreaBytes;

// The section's name for a monitor slot, e.g. "DdeMonitorRing1-3", written
// into `out` with its zero (no allocation: the hooks call it).
inline constexpr std::size_t kRingNameBytes = 32;
void RingName(std::uint32_t slot, char (&out)[kRingNameBytes]);

}  // namespace core::monitor
