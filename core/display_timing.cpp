#include "core/display_timing.h"

namespace core {
namespace {

// Up to this size the control takes a text within a few milliseconds, even
// with words wrapped.
constexpr std::size_t kQuickBytes = 16 * 1024;
constexpr std::uint32_t kQuickQuietMs = 100;
constexpr std::uint32_t kQuickMostBehindMs = 250;
// Larger texts: a second of quiet, and a quarter second more per megabyte
// (Wine's control takes about a second per megabyte, or more when wrapping).
constexpr std::uint32_t kLargeQuietMs = 1000;
constexpr std::uint32_t kLargeQuietMsPerMegabyte = 250;

}  // namespace

DisplayTiming DisplayTimingFor(std::size_t textBytes) {
  if (textBytes <= kQuickBytes) return {kQuickQuietMs, kQuickMostBehindMs};
  const auto megabytes = static_cast<std::uint32_t>(textBytes >> 20);
  return {kLargeQuietMs + kLargeQuietMsPerMegabyte * megabytes, 0};
}

}  // namespace core
