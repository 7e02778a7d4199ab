#pragma once
// A stream serve writes to (its standard output or error) on a thread of
// its own, so that a reader that stops reading never holds up the DDE
// thread: lines wait in a bounded outbox (core/ddecmd_serve_outbox.h), and
// those that do not fit are dropped, counted, and said on standard error.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ddecmd {

class ServeOutput {
 public:
  // Writes to `handle`; `drops` (may be null) hears of lines dropped here.
  ServeOutput(HANDLE handle, ServeOutput* drops);
  ~ServeOutput();
  ServeOutput(const ServeOutput&) = delete;
  ServeOutput& operator=(const ServeOutput&) = delete;

  // Never waits for the writer.
  void Write(std::string line);
  std::uint64_t Dropped() const;
  // At exit: waits at most `waitMs` for the lines still queued; false when
  // they did not all go (the writer is stuck, or a write failed).
  bool Drain(DWORD waitMs);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  ServeOutput* drops_;
};

}  // namespace ddecmd
