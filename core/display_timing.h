#pragma once
// When the server's data window shows a text that the model already holds.
// Showing takes the edit control time that nothing can interrupt (under
// Wine, seconds for megabytes), and a DDE message that comes meanwhile
// waits: so the larger the text, the longer the queue must have been quiet
// before it is shown.  Texts the control takes in a few milliseconds are
// also shown under a steady stream, a bounded time behind.

#include <cstddef>
#include <cstdint>

namespace core {

struct DisplayTiming {
  std::uint32_t quietMs;       // no message for this long: show it
  std::uint32_t mostBehindMs;  // show it this long after it came, messages or not; 0: never
};

DisplayTiming DisplayTimingFor(std::size_t textBytes);

}  // namespace core
