#include <windows.h>

#include <string>

#include "core/ddecmd_help.h"
#include "core/ddecmd_monitor_arguments.h"
#include "core/ddecmd_outcome.h"
#include "core/monitor_message.h"
#include "core/monitor_view.h"
#include "ddecmd/monitor.h"
#include "ddecmd/monitor_helper64.h"
#include "ddecmd/monitor_hooks.h"
#include "ddecmd/monitor_ring_owner.h"
#include "ddecmd/process_names.h"
#include "ddecmd/standard_streams.h"

namespace ddecmd {
namespace {

using core::ddecmd::ExitStatus;
using core::monitor::NextRecord;

constexpr DWORD kBeatMs = 200;
// No record comes this long after it was reserved: its writer died.
constexpr ULONGLONG kAbandonedMs = 2000;
// Every process with the DLL loaded looks for new rings at least this
// often, and a thread found at start has taken its WM_NULL by then: after
// it the monitor sees them all.
constexpr DWORD kSettleMs = 1000;
constexpr DWORD kIdleWaitMs = 5;
// Between rounds the monitor sleeps, which under Wine asks the wineserver
// nothing (a wait on an event is a request of its own); Ctrl+C's event is
// looked at only this often, so the monitor's requests stay few whatever
// it polls.
constexpr DWORD kStopLookMs = 50;
// Records read before the heartbeat and Ctrl+C are looked at again.
constexpr int kRecordsPerRound = 4096;
// Lines held for one write at most about this much.
constexpr std::size_t kPendingBytes = 1 << 20;

class Clock {
 public:
  Clock() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
  }
  std::uint64_t ElapsedMs(std::uint64_t ticks) const {
    const auto start = static_cast<std::uint64_t>(start_.QuadPart);
    if (ticks < start || frequency_.QuadPart == 0) return 0;
    return (ticks - start) * 1000 / static_cast<std::uint64_t>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_{}, start_{};
};

std::string FormatNameOf(std::uint32_t format) {
  char name[256];
  const int length = GetClipboardFormatNameA(format, name, sizeof(name));
  return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

class Session {
 public:
  Session(const core::ddecmd::MonitorOptions& options, MonitorRing& ring)
      : options_(options), ring_(ring),
        view_(options.filter, options.hex, [this](std::uint32_t pid) { return names_.NameOf(pid); }, &FormatNameOf) {}

  // Everything ready in the ring; false once the output fails.
  bool Drain() {
    const core::monitor::RingView ring = ring_.view();
    for (int round = 0; round < kRecordsPerRound; ++round) {
      const NextRecord next = core::monitor::Peek(ring);
      if (next == NextRecord::kNone) {
        pendingSinceMs_ = 0;
        break;
      }
      if (next == NextRecord::kPending) {
        const ULONGLONG now = GetTickCount64();
        if (pendingSinceMs_ == 0) pendingSinceMs_ = now;
        if (now - pendingSinceMs_ < kAbandonedMs) break;
        core::monitor::Skip(ring);
        view_.summary().Lost(1);
        pendingSinceMs_ = 0;
        continue;
      }
      pendingSinceMs_ = 0;
      const core::monitor::Record record = core::monitor::CopyNext(ring);
      const auto bytes = core::monitor::CopyData(ring, record);
      core::monitor::Release(ring, record);
      const auto message = core::monitor::DecodeRecord(record, bytes, ring.header->dataLimit);
      if (!message) {
        view_.summary().Lost(1);
        continue;
      }
      if (!Add(view_.Add(*message, clock_.ElapsedMs(message->ticks), GetTickCount64()))) return false;
    }
    return Add(view_.Tick(GetTickCount64())) && Flush();
  }

  // What is left once the watch ends: every record committed by then.
  bool Finish() {
    bool written = true;
    while (written && core::monitor::Peek(ring_.view()) == NextRecord::kReady) written = Drain();
    written = written && Add(view_.Flush()) && Flush();
    view_.summary().Lost(ring_.view().header->lost);
    if (options_.verbose) {
      WriteError(view_.summary().Text());
    }
    return written;
  }

 private:
  // Lines go out together, a round's at a time: one write for many
  // records instead of one for each.  A large round goes in pieces, so
  // what waits here stays bounded whatever --data is.
  bool Add(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      pending_ += line;
      pending_ += '\n';
    }
    return pending_.size() < kPendingBytes || Flush();
  }

  bool Flush() {
    if (pending_.empty()) return true;
    const bool written = WriteOutput(pending_);
    pending_.clear();
    return written;
  }

  const core::ddecmd::MonitorOptions& options_;
  MonitorRing& ring_;
  Clock clock_;
  ProcessNames names_;
  core::monitor::MonitorView view_;
  ULONGLONG pendingSinceMs_ = 0;
  std::string pending_;
};

ExitStatus Watch(const core::ddecmd::MonitorOptions& options, const StopSignal& stop) {
  const auto mode = options.global ? core::monitor::Mode::kGlobal : core::monitor::Mode::kTargeted;
  std::unique_ptr<MonitorRing> ring = MonitorRing::Create(mode, options.dataBytes);
  if (!ring) return Report({ExitStatus::kDdeError, "monitor could not make its ring: too many monitors run already"});
  ring->view().header->recordNothing = options.recordNothing ? 1 : 0;
  ring->GoLive();
  std::string why;
  std::unique_ptr<MonitorHooks> hooks = MonitorHooks::Set(*ring, options.global, stop.event(), why);
  if (!hooks) return Report({ExitStatus::kDdeError, why});
  const std::unique_ptr<Helper64> helper64 = Helper64::Start(options.global, stop.event());
  Session session(options, *ring);
  const ULONGLONG start = GetTickCount64();
  ULONGLONG lastBeat = start;
  ULONGLONG lastStopLook = start;
  bool announced = false;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now - lastBeat >= kBeatMs) {
      ring->Beat();
      lastBeat = now;
    }
    if (!announced && now - start >= kSettleMs) {
      announced = true;
      const std::size_t found = hooks->threadsFound();
      ring->EndBootstraps();
      if (options.verbose) {
        WriteError(std::string("monitor: watching, ") + (options.global ? "global" : "targeted") + ", " +
                   std::to_string(found) + " threads with DDE windows found\n");
      }
    }
    if (!session.Drain()) return Report({ExitStatus::kDdeError, "the output could not be written"});
    if (options.durationMs && now - start >= *options.durationMs) break;
    if (now - lastStopLook >= kStopLookMs) {
      lastStopLook = now;
      if (stop.Raised()) break;
    }
    Sleep(kIdleWaitMs);
  }
  if (!session.Finish()) return Report({ExitStatus::kDdeError, "the output could not be written"});
  return ExitStatus::kDone;
}

}  // namespace

int Monitor(const std::vector<std::string>& arguments, const StopSignal& stop) {
  const core::ddecmd::MonitorParseResult parsed = core::ddecmd::ParseMonitorArguments(arguments);
  if (parsed.help) return static_cast<int>(WriteOutput(core::ddecmd::kHelpText) ? ExitStatus::kDone : ExitStatus::kDdeError);
  if (!parsed.options) return static_cast<int>(Report({ExitStatus::kBadArguments, parsed.error}));
  const ExitStatus status = Watch(*parsed.options, stop);
  stop.Finished();
  return static_cast<int>(status);
}

}  // namespace ddecmd
