#pragma once
// When the server's data window shows a text that the model already holds.
// Showing takes the edit control time that nothing can interrupt, and a DDE
// message that comes meanwhile waits: so a text is shown once the DDE
// traffic has been quiet for a while, the longer the larger the text, and
// in any case at most a bounded time after it came, however steady the
// traffic.  Only DDE traffic keeps the queue busy: a timer, the caret's
// blink, the mouse or a paint never holds the display back.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

struct DisplayTiming {
  std::uint32_t quietMs;       // no DDE traffic for this long: show it
  std::uint32_t mostBehindMs;  // show it this long after it came, traffic or not
};

DisplayTiming DisplayTimingFor(std::size_t textBytes);

// The DDE messages' numbers (WM_DDE_FIRST to WM_DDE_LAST).
inline constexpr unsigned kDdeFirstMessage = 0x03E0;
inline constexpr unsigned kDdeLastMessage = 0x03E8;

// Whether a window class is one of the DDE library's own (its instance,
// name and conversation windows), under Wine or Windows.
bool IsDdeLibraryClass(std::string_view className);

// Whether a message taken from the queue is DDE traffic: a DDE message, or
// anything for one of the library's windows (what it posts itself).
bool IsDdeTraffic(unsigned message, bool toDdeLibraryWindow);

// The serving loop's clock: when DDE traffic last came, and from that when
// a pending text is due to be shown.
class DisplayClock {
 public:
  explicit DisplayClock(std::uint32_t nowMs) : lastTrafficMs_(nowMs) {}

  // A message was taken from the queue.
  void Retrieved(std::uint32_t nowMs, bool ddeTraffic) {
    if (ddeTraffic) lastTrafficMs_ = nowMs;
  }

  // Milliseconds until a text of `textBytes`, not shown since
  // `behindSinceMs`, is due; 0 when it is due now.  Tick counts may wrap.
  std::uint32_t DueInMs(std::uint32_t nowMs, std::size_t textBytes, std::uint32_t behindSinceMs) const;

 private:
  std::uint32_t lastTrafficMs_;
};

}  // namespace core
