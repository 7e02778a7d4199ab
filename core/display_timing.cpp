#include "core/display_timing.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace core {
namespace {

// Up to this size the control takes a text within a few milliseconds, even
// with words wrapped.
constexpr std::size_t kQuickBytes = 16 * 1024;
constexpr std::uint32_t kQuickQuietMs = 100;
constexpr std::uint32_t kQuickMostBehindMs = 250;
// Larger texts: a second of quiet, and a quarter second more per megabyte.
constexpr std::uint32_t kLargeQuietMs = 1000;
constexpr std::uint32_t kLargeQuietMsPerMegabyte = 250;
// Under steady traffic a large text waits two seconds and one more per
// megabyte, about what Wine's control takes to show it: a steady stream
// spends at most about half its time waiting on the display, and a client
// that streams a few large pokes back to back (a fraction of a second per
// megabyte) is not held up by one.
constexpr std::uint32_t kLargeMostBehindMs = 2000;
constexpr std::uint32_t kLargeMostBehindMsPerMegabyte = 1000;

std::uint32_t PerMegabyte(std::size_t bytes, std::uint32_t ms) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(bytes) * ms) >> 20);
}

// Wine's class names, then those Windows gives its library's windows.
constexpr std::array<std::string_view, 12> kDdeLibraryClasses{
    "WineDdeEventClass", "WineDdeServerName",  "WineDdeServerConvA", "WineDdeServerConvW",
    "WineDdeClientA",    "WineDdeClientW",     "DDEMLEvent",         "DDEMLMom",
    "DDEMLAnsiClient",   "DDEMLUnicodeClient", "DDEMLAnsiServer",    "DDEMLUnicodeServer",
};

// Window class names compare without regard to case.
bool SameClassName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::uint32_t Remaining(std::uint32_t elapsedMs, std::uint32_t limitMs) {
  return elapsedMs >= limitMs ? 0 : limitMs - elapsedMs;
}

}  // namespace

DisplayTiming DisplayTimingFor(std::size_t textBytes) {
  if (textBytes <= kQuickBytes) return {kQuickQuietMs, kQuickMostBehindMs};
  return {kLargeQuietMs + PerMegabyte(textBytes, kLargeQuietMsPerMegabyte),
          kLargeMostBehindMs + PerMegabyte(textBytes, kLargeMostBehindMsPerMegabyte)};
}

bool IsDdeLibraryClass(std::string_view className) {
  return std::any_of(kDdeLibraryClasses.begin(), kDdeLibraryClasses.end(),
                     [&](std::string_view known) { return SameClassName(known, className); });
}

bool IsDdeTraffic(unsigned message, bool toDdeLibraryWindow) {
  return toDdeLibraryWindow || (message >= kDdeFirstMessage && message <= kDdeLastMessage);
}

std::uint32_t DisplayClock::DueInMs(std::uint32_t nowMs, std::size_t textBytes, std::uint32_t behindSinceMs) const {
  const DisplayTiming timing = DisplayTimingFor(textBytes);
  return std::min(Remaining(nowMs - lastTrafficMs_, timing.quietMs),
                  Remaining(nowMs - behindSinceMs, timing.mostBehindMs));
}

}  // namespace core
