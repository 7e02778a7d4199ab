#pragma once
// serve's standard input, read on a thread of its own (under Wine a pipe
// cannot be waited on beside the message queue).  The thread uses only heap
// memory and never calls the DDE library: it cuts the input into lines
// (core/ddecmd_serve_lines.h) and hands them to the DDE thread, signalling
// an event; it reads on only while the lines not yet taken stay small.
// Each line carries when its bytes were read (QueryPerformanceCounter), so
// the DDE thread can count what the hand-over costs.

#include <windows.h>

#include <memory>
#include <vector>

#include "core/ddecmd_serve_lines.h"

namespace ddecmd {

class ServeInput {
 public:
  explicit ServeInput(HANDLE input);
  ~ServeInput();
  ServeInput(const ServeInput&) = delete;
  ServeInput& operator=(const ServeInput&) = delete;

  // Signalled when lines or the end have come since the last Take.
  HANDLE ready() const;
  // Moves up to `most` lines into `into`; true while more are waiting.
  bool Take(std::vector<core::ddecmd::InputPiece>& into, std::size_t most);
  // The input has ended and every line has been taken.
  bool Ended() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace ddecmd
