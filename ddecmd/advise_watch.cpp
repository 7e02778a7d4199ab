#include "ddecmd/advise_watch.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/byte_display.h"
#include "core/ddecmd_payload.h"
#include "core/ddecmd_serve_line.h"
#include "dde/client_data_repair.h"
#include "dde/data.h"
#include "dde/message_wait.h"
#include "dde/string_handle.h"
#include "ddecmd/connect.h"
#include "ddecmd/reply_text.h"
#include "ddecmd/standard_streams.h"
#include "ddecmd/stop_signal.h"
#include "ddecmd/text_codes.h"

namespace ddecmd {
namespace {

using namespace core::ddecmd;

// How often the partners' windows are looked at: under Wine no
// XTYP_DISCONNECT tells that a server has gone.
constexpr DWORD kPartnerCheckMs = 200;

// How long ending the loops may take once the watch is over, so that the
// exit follows the last line (or the stop) within a second.  The DDEML's
// own waits there are bounded by it or skipped: an XTYP_ADVSTOP's time-out
// is cut to what is left, and loops left over are abandoned to the end of
// the process, whose windows go with it.
constexpr DWORD kShutDownBudgetMs = 500;
// Less than this left: not worth another DDEML call.
constexpr DWORD kLeastCallMs = 50;

// One loop on a DDEML instance of its own: a second ADVSTART on one
// conversation fails when an update for the first arrives meanwhile, and
// one instance cannot hold two conversations with the same pair.
struct Loop {
  explicit Loop(std::string name) : item(std::move(name)) {}
  std::string item;
  Instance instance{&DdeCallbackOfWatch};
  Conversation conversation;
  dde::StringHandle itemName;
  bool started = false;
  bool disconnected = false;

  static HDDEDATA CALLBACK DdeCallbackOfWatch(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item,
                                               HDDEDATA data, ULONG_PTR, ULONG_PTR);
};

struct Watch {
  const Options* options = nullptr;
  std::vector<std::unique_ptr<Loop>> loops;
  DWORD start = 0;
  DWORD lastPartnerCheck = 0;
  std::uint64_t updates = 0;
  bool ending = false;  // no more lines: the count is reached or the loops are being stopped
  bool writeFailed = false;
};

// The DDEML's callback carries no context of ours.
Watch* g_watch = nullptr;

Loop* LoopOf(HCONV conversation) {
  for (auto& loop : g_watch->loops) {
    if (loop->conversation.get() == conversation) return loop.get();
  }
  return nullptr;
}

void WriteUpdate(const Loop& loop, HDDEDATA data) {
  const Options& options = *g_watch->options;
  bool notText = false;
  const std::string bytes = AsReceived(options, dde::GetData(data), notText);
  const bool textFormat = options.format.kind == FormatKind::kText || options.format.kind == FormatKind::kUnicode;
  const std::string text = options.output == Output::kRaw     ? bytes
                           : options.output == Output::kLines ? RelayLine(loop.item, bytes, textFormat && !notText)
                                                              : core::UpdateLine(GetTickCount() - g_watch->start,
                                                                                 loop.item, bytes,
                                                                                 options.warm && data == nullptr);
  if (!WriteOutput(text)) g_watch->writeFailed = true;
  ++g_watch->updates;
  if (options.count && g_watch->updates >= *options.count) g_watch->ending = true;
}

HDDEDATA CALLBACK Loop::DdeCallbackOfWatch(UINT type, UINT, HCONV conversation, HSZ, HSZ, HDDEDATA data, ULONG_PTR,
                                           ULONG_PTR) {
  if (g_watch == nullptr) return dde::kNoResult;
  Loop* loop = LoopOf(conversation);
  if (loop == nullptr) return type == XTYP_ADVDATA ? dde::FlagResult(DDE_FACK) : dde::kNoResult;
  if (type == XTYP_DISCONNECT) loop->disconnected = true;
  if (type != XTYP_ADVDATA) return dde::kNoResult;
  if (!g_watch->ending) WriteUpdate(*loop, data);
  return dde::FlagResult(DDE_FACK);
}

bool PartnerGone(const Loop& loop) {
  if (loop.disconnected) return true;
  CONVINFO info{};
  info.cb = sizeof info;
  if (!DdeQueryConvInfo(loop.conversation.get(), QID_SYNC, &info)) return true;
  return (info.wStatus & ST_CONNECTED) == 0 || !IsWindow(info.hwndPartner);
}

Outcome StartLoop(Loop& loop, const Options& options, UINT format, const StopSignal& stop) {
  if (loop.instance.get() == 0) return NotInitialized(loop.instance.error());
  Connection connection = Connect(loop.instance.get(), options, stop.event());
  if (!connection.conversation) return connection.failure;
  loop.conversation = std::move(connection.conversation);
  loop.itemName = dde::StringHandle(loop.instance.get(), loop.item.c_str());
  DWORD resultWord = 0;
  const UINT type = XTYP_ADVSTART | (options.warm ? XTYPF_NODATA : 0);
  HDDEDATA answer = dde::ClientTransaction(nullptr, 0, loop.conversation.get(), loop.itemName.get(), format, type,
                                         options.timeoutMs, &resultWord);
  const UINT lastError = answer == nullptr ? DdeGetLastError(loop.instance.get()) : DMLERR_NO_ERROR;
  loop.started = answer != nullptr;
  const Outcome outcome = JudgeTransaction({Transaction::kAdviseStart, options.service, loop.item, loop.started,
                                            lastError, resultWord, options.timeoutMs});
  if (stop.Raised()) return Interrupted("before the advise loops ran");
  if (options.verbose && outcome.status == ExitStatus::kDone) {
    WriteError(ErrorLine(LoopRunsLine(loop.item, FormatLabel(options.format.kind, options.format.name, format))));
  }
  return outcome;
}

DWORD MsUntil(DWORD deadline) {
  const DWORD now = GetTickCount();
  return static_cast<LONG>(deadline - now) > 0 ? deadline - now : 0;
}

// Within kShutDownBudgetMs: under a flood of updates, the DDEML's waits in
// XTYP_ADVSTOP and DdeDisconnect handle what is queued meanwhile.
void StopLoops(Watch& watch, UINT format) {
  watch.ending = true;
  const DWORD deadline = GetTickCount() + kShutDownBudgetMs;
  for (auto& loop : watch.loops) {
    if (loop->started && MsUntil(deadline) >= kLeastCallMs && !PartnerGone(*loop)) {
      const UINT type = XTYP_ADVSTOP | (watch.options->warm ? XTYPF_NODATA : 0);
      const DWORD timeoutMs = std::min<DWORD>(watch.options->timeoutMs, MsUntil(deadline));
      dde::ClientTransaction(nullptr, 0, loop->conversation.get(), loop->itemName.get(), format, type, timeoutMs,
                             nullptr);
    }
    loop->itemName.reset();
    if (MsUntil(deadline) < kLeastCallMs) {
      loop->conversation.release();
      loop->instance.Abandon();
    }
    loop->conversation.reset();
  }
}

// What ended the watch, or nothing while it goes on; asked after every
// message handled.
std::optional<Outcome> WhyEnded(Watch& watch) {
  if (watch.writeFailed) return Outcome{ExitStatus::kDdeError, "cannot write to standard output"};
  if (watch.ending) return Outcome{};
  const auto& options = *watch.options;
  const bool checkWindows = GetTickCount() - watch.lastPartnerCheck >= kPartnerCheckMs;
  if (checkWindows) watch.lastPartnerCheck = GetTickCount();
  for (const auto& loop : watch.loops) {
    if (loop->disconnected || (checkWindows && PartnerGone(*loop))) {
      return ServerWentAway(options.service, options.topic);
    }
  }
  return std::nullopt;
}

// Until --count, --duration, the stop or the server's going: each update
// handled is followed by a look at these, however fast they come.
Outcome RunWatch(Watch& watch, const StopSignal& stop) {
  watch.start = watch.lastPartnerCheck = GetTickCount();
  std::optional<Outcome> ended;
  dde::WaitLimits limits;
  if (watch.options->durationMs) limits.timeoutMs = *watch.options->durationMs;
  limits.stop = stop.event();
  limits.recheckMs = kPartnerCheckMs;
  const dde::WaitEnd end = dde::HandleMessagesUntil([&] { return (ended = WhyEnded(watch)).has_value(); }, limits);
  return end == dde::WaitEnd::kDone ? *ended : Outcome{};
}

}  // namespace

ExitStatus WatchAdvise(const Options& options, const StopSignal& stop) {
  const UINT format = ClipboardFormat(options.format);
  if (format == 0) {
    return Report(FormatNotRegistered(options.format.name));
  }
  Watch watch;
  watch.options = &options;
  g_watch = &watch;
  for (const std::string& item : options.items) watch.loops.push_back(std::make_unique<Loop>(item));

  Outcome outcome;
  watch.start = GetTickCount();  // for updates that come while the loops start
  for (auto& loop : watch.loops) {
    outcome = StartLoop(*loop, options, format, stop);
    if (outcome.status != ExitStatus::kDone) break;
  }
  if (outcome.status == ExitStatus::kDone) outcome = RunWatch(watch, stop);
  StopLoops(watch, format);
  watch.loops.clear();
  g_watch = nullptr;
  return Report(outcome);
}

}  // namespace ddecmd
