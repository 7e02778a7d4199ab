#include "core/display_timing.h"

#include <gtest/gtest.h>

#include <ios>
#include <optional>
#include <vector>

namespace {

constexpr unsigned kTimer = 0x0113;     // WM_TIMER
constexpr unsigned kSysTimer = 0x0118;  // WM_SYSTIMER: the caret's blink
constexpr unsigned kMouseMove = 0x0200;
constexpr unsigned kPaint = 0x000F;
constexpr unsigned kDdePoke = 0x03E7;
constexpr unsigned kDdeRequest = 0x03E6;
constexpr unsigned kLibraryPost = 0x0400 + 0x202;  // what Wine's library posts its instance window

// Messages of one kind, taken from the queue every `periodMs`.
struct Stream {
  const char* what;
  unsigned message;
  const char* windowClass;
  std::uint32_t periodMs;
};

constexpr std::size_t kSizes[] = {11, 16 * 1024, 32 * 1024, 200 * 1024, 1u << 20, 16u << 20};
constexpr std::uint32_t kHorizonMs = 10 * 60 * 1000;

// When a serving loop shows a text of `bytes` poked at 0 while `stream`
// keeps coming: it shows the text once it is due, before it takes the next
// message; nothing when that never happens within the horizon.
std::optional<std::uint32_t> ShownAt(std::size_t bytes, const std::optional<Stream>& stream) {
  core::DisplayClock clock(0);
  clock.Retrieved(0, true);  // the poke
  for (std::uint32_t now = 0; now <= kHorizonMs;) {
    const std::uint32_t due = clock.DueInMs(now, bytes, 0);
    const std::uint32_t next = stream ? (now / stream->periodMs + 1) * stream->periodMs : kHorizonMs + 1;
    if (now + due < next) return now + due;
    now = next;
    clock.Retrieved(now, core::IsDdeTraffic(stream->message, core::IsDdeLibraryClass(stream->windowClass)));
  }
  return std::nullopt;
}

// How long a client streaming pokes of `bytes` back to back takes for a
// run of four, generously: here a poke takes about 12 ms a megabyte (16 MB
// back to back, about 200 ms each); four times that, and five times more
// for a slow day.  The display should not interrupt such a run.
std::uint32_t StreamedRunMs(std::size_t bytes) {
  return static_cast<std::uint32_t>(4 * 5 * (2 + 50 * static_cast<double>(bytes) / (1 << 20)));
}

TEST(DisplayTiming, NoTimerCaretMouseOrPaintHoldsTheDisplayBack) {
  const std::vector<Stream> streams = {
      {"the caret's blink", kSysTimer, "Edit", 500},
      {"a program's timer", kTimer, "Edit", 50},
      {"the mouse moving over the form", kMouseMove, "ZumbrelForm", 10},
      {"paints", kPaint, "Edit", 30},
  };
  for (const std::size_t bytes : kSizes) {
    const std::optional<std::uint32_t> idle = ShownAt(bytes, std::nullopt);
    ASSERT_TRUE(idle.has_value()) << bytes;
    for (const Stream& stream : streams) {
      EXPECT_EQ(ShownAt(bytes, stream), idle) << stream.what << ", " << bytes << " bytes";
    }
  }
}

TEST(DisplayTiming, UnderSteadyDdeTrafficEveryTextIsShownButNotInsideAStreamedRun) {
  const std::vector<Stream> streams = {
      {"pokes back to back", kDdePoke, "WineDdeServerConvA", 1},
      {"a client polling", kDdeRequest, "WineDdeServerConvW", 200},
      {"Wine's library posting itself", kLibraryPost, "WineDdeEventClass", 20},
      {"Windows' library posting itself", kLibraryPost, "DDEMLEvent", 20},
  };
  for (const std::size_t bytes : kSizes) {
    for (const Stream& stream : streams) {
      const std::optional<std::uint32_t> shown = ShownAt(bytes, stream);
      ASSERT_TRUE(shown.has_value()) << stream.what << ", " << bytes << " bytes: never shown";
      if (bytes > 16 * 1024) {
        EXPECT_GE(*shown, StreamedRunMs(bytes)) << stream.what << ", " << bytes << " bytes";
      }
    }
  }
  // The larger the text, the more a display costs: the longer it may wait.
  const Stream stream{"pokes", kDdePoke, "WineDdeServerConvA", 1};
  EXPECT_LT(ShownAt(1u << 20, stream), ShownAt(16u << 20, stream));
}

TEST(DisplayTiming, OnlyTheDdeLibrarysWindowsAndDdeMessagesAreTraffic) {
  struct Case {
    unsigned message;
    const char* windowClass;
    bool traffic;
  };
  const std::vector<Case> cases = {
      {kDdePoke, "WineDdeServerConvA", true},   {kDdePoke, "Edit", true},  // a DDE message to any window
      {kLibraryPost, "WineDdeEventClass", true}, {kTimer, "wineddeserverconvw", true},
      {kTimer, "DDEMLMom", true},                {kLibraryPost, "DDEMLUnicodeServer", true},
      {kSysTimer, "Edit", false},                {kLibraryPost, "Button", false},
      {kMouseMove, "WineDde", false},            {kPaint, "DDEMLEventX", false},
      {0x03DF, "Static", false},                 {0x03E9, "Static", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::IsDdeTraffic(c.message, core::IsDdeLibraryClass(c.windowClass)), c.traffic)
        << std::hex << c.message << " to " << c.windowClass;
  }
}

TEST(DisplayTiming, TheClockSurvivesTheTickCountWrapping) {
  const std::uint32_t start = 0xFFFFFF00u;
  core::DisplayClock clock(start);
  clock.Retrieved(start, true);
  EXPECT_GT(clock.DueInMs(start + 10, 11, start), 0u);
  EXPECT_EQ(clock.DueInMs(start + 300, 11, start), 0u);
}

}  // namespace
