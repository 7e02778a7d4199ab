#pragma once
// A DDE message as the hook finds it in the receiving thread, turned into
// a ring record: the atoms' names read now (the receiver deletes them
// soon after), the data block locked and its CRC-32 taken over all of it,
// then the record written to every live ring of a mode.  Only the
// message's own handles are locked and read; nothing is allocated.

#include <windows.h>

#include <cstdint>

#include "core/monitor_layout.h"

namespace monitor {

class Capture {
 public:
  // A posted message just taken from the queue (PM_REMOVE).
  explicit Capture(const MSG& message);
  // A sent message about to reach its window procedure: INITIATE or ACK.
  explicit Capture(const CWPSTRUCT& message);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  void WriteTo(core::monitor::Mode mode) const;

 private:
  void Begin(HWND receiver, UINT message, WPARAM sender, core::monitor::Origin origin);
  void ReadName(bool first, UINT_PTR atom);
  // DDEADVISE: a flags word and a format; DDEDATA and DDEPOKE: the same,
  // then the value; an execute's block: the command alone.
  enum class BlockKind { kOptions, kValue, kCommand };
  void ReadBlock(UINT_PTR handle, BlockKind kind);

  core::monitor::Record record_{};
  HGLOBAL locked_ = nullptr;
  const std::uint8_t* data_ = nullptr;
  std::uint32_t size_ = 0;
};

}  // namespace monitor

namespace monitor {
// At process attach: the program's file name, for every record it receives.
void RememberProgramName();
}  // namespace monitor
