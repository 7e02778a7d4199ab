#include "monitor/message_capture.h"

#include <dde.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "core/crc32.h"
#include "core/monitor_ring.h"
#include "monitor/live_rings.h"

namespace monitor {
namespace {

using core::monitor::Origin;
using core::monitor::Record;

char g_program[core::monitor::kProgramBytes] = {};

// The last windows whose process was looked up, each as window << 32 | pid
// in one word, so threads share it without a lock.  Window handles are
// 32-bit values in both bitnesses.
constexpr unsigned kPidCacheSize = 16;
std::atomic<std::uint64_t> g_pidCache[kPidCacheSize];

std::uint32_t ProcessOfWindow(HWND window) {
  const auto key = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(window));
  std::atomic<std::uint64_t>& cached = g_pidCache[(key >> 4) % kPidCacheSize];
  const std::uint64_t entry = cached.load(std::memory_order_relaxed);
  if (key != 0 && (entry >> 32) == key) return static_cast<std::uint32_t>(entry);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != 0) cached.store(std::uint64_t{key} << 32 | pid, std::memory_order_relaxed);
  return pid;
}

bool IsStringAtom(UINT_PTR value) { return value >= 0xC000 && value <= 0xFFFF; }

}  // namespace

void RememberProgramName() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  const std::size_t size = std::min<std::size_t>(std::strlen(name), sizeof(g_program) - 1);
  std::memcpy(g_program, name, size);
}

void Capture::Begin(HWND receiver, UINT message, WPARAM sender, Origin origin) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  record_.ticks = static_cast<std::uint64_t>(now.QuadPart);
  record_.receiverWindow = reinterpret_cast<UINT_PTR>(receiver);
  record_.senderWindow = static_cast<std::uint64_t>(sender);
  record_.receiverPid = GetCurrentProcessId();
  record_.receiverTid = GetCurrentThreadId();
  record_.senderPid = ProcessOfWindow(reinterpret_cast<HWND>(sender));
  record_.message = message;
  record_.origin = static_cast<std::uint32_t>(origin);
  std::memcpy(record_.receiverProgram, g_program, sizeof(g_program));
}

void Capture::ReadName(bool first, UINT_PTR atom) {
  (first ? record_.firstAtom : record_.secondAtom) = static_cast<std::uint32_t>(atom);
  if (atom == 0 || atom > 0xFFFF) return;
  char* field = first ? record_.firstName : record_.secondName;
  if (GlobalGetAtomNameA(static_cast<ATOM>(atom), field, core::monitor::kNameBytes) > 0) {
    record_.recordFlags |= first ? core::monitor::kFirstNameRead : core::monitor::kSecondNameRead;
  } else {
    field[0] = '\0';
  }
}

void Capture::ReadBlock(UINT_PTR handle, BlockKind kind) {
  if (handle == 0) return;  // a warm link's notice carries no block
  const std::size_t headerBytes = kind == BlockKind::kCommand ? 0 : 4;
  if (kind != BlockKind::kOptions) record_.recordFlags |= core::monitor::kHasData;
  auto block = reinterpret_cast<HGLOBAL>(handle);
  const SIZE_T size = GlobalSize(block);
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
  if (bytes == nullptr || size < headerBytes) {
    if (bytes != nullptr) GlobalUnlock(block);
    record_.recordFlags |= core::monitor::kDataUnreadable;
    return;
  }
  locked_ = block;
  if (headerBytes != 0) {
    std::uint16_t flags = 0, format = 0;
    std::memcpy(&flags, bytes, 2);
    std::memcpy(&format, bytes + 2, 2);
    record_.flags = flags;
    record_.format = format;
    record_.recordFlags |= core::monitor::kHasOptions;
  }
  if (kind == BlockKind::kOptions) return;
  data_ = bytes + headerBytes;
  size_ = static_cast<std::uint32_t>(std::min<SIZE_T>(size - headerBytes, 0xFFFFFFFFu));
  record_.wholeSize = size_;
  record_.crc32 = core::Crc32(data_, size_);
}

Capture::Capture(const MSG& message) {
  Begin(message.hwnd, message.message, message.wParam, Origin::kPosted);
  UINT_PTR low = 0, high = 0;
  switch (message.message) {
    case WM_DDE_REQUEST:
    case WM_DDE_UNADVISE:
      record_.format = LOWORD(message.lParam);
      ReadName(true, HIWORD(message.lParam));
      break;
    case WM_DDE_ADVISE:
    case WM_DDE_DATA:
    case WM_DDE_POKE:
      UnpackDDElParam(message.message, message.lParam, &low, &high);
      ReadName(true, high);
      ReadBlock(low, message.message == WM_DDE_ADVISE ? BlockKind::kOptions : BlockKind::kValue);
      break;
    case WM_DDE_EXECUTE:
      ReadBlock(static_cast<UINT_PTR>(message.lParam), BlockKind::kCommand);
      break;
    case WM_DDE_ACK:
      UnpackDDElParam(WM_DDE_ACK, message.lParam, &low, &high);
      record_.flags = static_cast<std::uint32_t>(low & 0xFFFF);
      // An item's atom, or an execute's command handle.
      if (IsStringAtom(high)) {
        ReadName(true, high);
      } else {
        record_.rawValue = high;
      }
      break;
    default:  // TERMINATE carries nothing
      break;
  }
}

Capture::Capture(const CWPSTRUCT& message) {
  Begin(message.hwnd, message.message, message.wParam, Origin::kSent);
  ReadName(true, LOWORD(message.lParam));
  ReadName(false, HIWORD(message.lParam));
}

Capture::~Capture() {
  if (locked_ != nullptr) GlobalUnlock(locked_);
}

void Capture::WriteTo(core::monitor::Mode mode) const {
  ForEachLiveRing(mode, [&](core::monitor::RingView ring) {
    if (ring.header->recordNothing != 0) return;
    const auto sequence = core::monitor::ReserveRecord(ring);
    if (!sequence) return;
    Record& record = core::monitor::RecordAt(ring, *sequence);
    // Everything but the commit word, which goes last.
    std::memcpy(reinterpret_cast<char*>(&record) + sizeof(record.committed),
                reinterpret_cast<const char*>(&record_) + sizeof(record_.committed),
                sizeof(Record) - sizeof(record.committed));
    record.dataOffset = 0;
    record.storedSize = 0;
    const std::uint32_t stored = std::min({size_, ring.header->dataLimit, core::monitor::kLargestData});
    if (data_ != nullptr && stored > 0) {
      if (const auto offset = core::monitor::ReserveData(ring, stored)) {
        core::monitor::WriteData(ring, *offset, data_, stored);
        record.dataOffset = *offset;
        record.storedSize = stored;
      } else {
        record.recordFlags |= core::monitor::kDataDropped;
      }
    }
    core::monitor::CommitRecord(ring, *sequence);
  });
}

}  // namespace monitor
