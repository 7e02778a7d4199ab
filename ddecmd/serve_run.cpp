#include <optional>
#include <string>
#include <vector>

#include "core/byte_display.h"
#include "core/ddecmd_help.h"
#include "core/ddecmd_outcome.h"
#include "core/ddecmd_serve_events.h"
#include "core/ddecmd_serve_line.h"
#include "dde/conversation.h"
#include "dde/owners.h"
#include "dde/data.h"
#include "ddecmd/serve.h"
#include "ddecmd/serve_input.h"
#include "ddecmd/serve_output.h"
#include "ddecmd/serve_state.h"
#include "ddecmd/standard_streams.h"
#include "ddecmd/stop_signal.h"
#include "ddecmd/text_codes.h"

namespace ddecmd {
namespace {

using namespace core::ddecmd;
using core::ShowName;

// Lines applied between two looks at the message queue: a script that
// sends thousands at once holds up no client for long.
constexpr std::size_t kLinesPerTurn = 64;
// At exit, how long the lines still queued may take to go out.
constexpr DWORD kDrainMs = 2000;

int Fail(ServeExit status, const std::string& message) {
  WriteError(ErrorLine(message));
  return static_cast<int>(status);
}

std::string Pair(const ServeOptions& options) { return ShowName(options.service) + "|" + ShowName(options.topic); }

// The first values of the items named on the command line; nothing when a
// file cannot be read, with the reason in `why`.
std::optional<std::vector<std::string>> FirstValues(const ServeOptions& options,
                                                    const std::vector<std::wstring>& wideArguments,
                                                    std::string& why) {
  std::vector<std::string> values;
  for (const ServedItemArgument& item : options.items) {
    if (!item.fromFile) {
      values.push_back(item.text);
      continue;
    }
    const std::wstring wide = item.index < wideArguments.size() ? wideArguments[item.index] : std::wstring();
    const std::size_t at = wide.find(L"=@");
    std::string reason;
    std::optional<std::string> bytes =
        at == std::wstring::npos ? std::nullopt : ReadWholeFile(wide.substr(at + 2), reason);
    if (!bytes) {
      why = "cannot read " + ShowName(item.text) + ": " + reason;
      return std::nullopt;
    }
    values.push_back(std::move(*bytes));
  }
  return values;
}

void MakeNames(ServeState& state) {
  const DWORD instance = state.instance;
  state.service = dde::StringHandle(instance, state.options.service.c_str());
  state.topic = dde::StringHandle(instance, state.options.topic.c_str());
  state.systemTopic = dde::StringHandle(instance, std::string(kSystemTopic).c_str());
  const SystemItem kinds[] = {SystemItem::kTopics, SystemItem::kSysItems, SystemItem::kFormats};
  const char* names[] = {"Topics", "SysItems", "Formats"};
  for (std::size_t i = 0; i < state.systemItems.size(); ++i) {
    state.systemItems[i] = dde::StringHandle(instance, names[i]);
    state.systemValues[i] =
        std::make_shared<const std::string>(SystemItemText(kinds[i], state.options.topic, state.extraFormatName));
  }
}

// Whether SERVICE|TOPIC answers already.  The probe's conversation ends at once.
bool AlreadyServed(const ServeState& state) {
  CONVCONTEXT context = dde::ClientConvContext();
  HCONV probe = dde::Connect(state.instance, state.service.get(), state.topic.get(), &context);
  if (probe == nullptr) return false;
  DdeDisconnect(probe);
  return true;
}

// A line of standard input: the item's new value, fed to its loops at once.
void ApplyLine(ServeState& state, const InputPiece& piece) {
  state.handOver.Add(piece.readAt);
  if (piece.kind == InputPiece::Kind::kTooLong) {
    state.errors->Write(TooLongInputMessage(piece.number, kLongestLineBytes));
    return;
  }
  InputLineParse parsed = ParseInputLine(piece.text);
  if (!parsed.line) {
    state.errors->Write(MalformedInputMessage(piece.number, parsed.error));
    return;
  }
  const dde::StringHandle name(state.instance, parsed.line->item.c_str());
  std::optional<std::size_t> item = FindItem(state, name.get());
  if (!item) {
    item = AddItem(state, parsed.line->item, std::move(parsed.line->value));
  } else {
    SetValue(state, *item, std::move(parsed.line->value));
  }
  dde::PostAdviseToItem(state.Advise(), state.items[*item]->name);
}

void RunPendingPosts(ServeState& state) {
  while (!state.pendingPosts.empty()) {
    const PendingPost post = state.pendingPosts.front();
    state.pendingPosts.erase(state.pendingPosts.begin());
    state.skippedConversation = post.except;
    dde::PostAdviseToItem(state.Advise(), state.items[post.item]->name);
    state.skippedConversation.reset();
  }
}

// The one place serve dispatches a message: the repair settles the copies
// predicted in it before any other message can be received into them.
void DispatchOne(ServeState& state, const MSG& message) {
  DispatchMessageA(&message);
  state.repair.SettlePredictions();
  RunPendingPosts(state);
}

void ServeUntilStopped(ServeState& state, ServeInput& input, const StopSignal& stop) {
  std::vector<InputPiece> pieces;
  bool moreInput = false;
  for (;;) {
    if (stop.Raised()) return;
    if (state.options.exitOnEof && !moreInput && input.Ended()) return;
    HANDLE events[] = {stop.event(), input.ready()};
    MsgWaitForMultipleObjects(2, events, FALSE, moreInput ? 0 : INFINITE, QS_ALLINPUT);
    // Lines first: a look at an empty queue would cost a line that woke us
    // a request to the wineserver before its loops are fed.
    pieces.clear();
    moreInput = input.Take(pieces, kLinesPerTurn);
    for (const InputPiece& piece : pieces) ApplyLine(state, piece);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      TranslateMessage(&message);
      DispatchOne(state, message);
    }
  }
}

// Unregistering ends every conversation (the library posts each client its
// terminate), so a client's next transaction fails at once.
void EndService(ServeState& state) {
  state.serving = false;
  DdeNameService(state.instance, state.service.get(), nullptr, DNS_UNREGISTER);
  state.replies.Clear();
  for (auto& item : state.items) item->handle.reset();
  for (auto& name : state.systemItems) name.reset();
  state.service.reset();
  state.topic.reset();
  state.systemTopic.reset();
  state.repair.AbandonPredictions();
}

}  // namespace

int Serve(const std::vector<std::string>& arguments, const std::vector<std::wstring>& wideArguments,
          const StopSignal& stop) {
  const ServeParseResult parsed = ParseServeArguments(arguments);
  if (parsed.help) return WriteOutput(kHelpText) ? 0 : static_cast<int>(ServeExit::kDdeError);
  if (!parsed.options) return Fail(ServeExit::kBadArguments, parsed.error);
  const ServeOptions& options = *parsed.options;

  std::string why;
  std::optional<std::vector<std::string>> values = FirstValues(options, wideArguments, why);
  if (!values) return Fail(ServeExit::kBadArguments, why);

  ServeState state(options);
  if (options.extraFormat) {
    state.extraFormat = ClipboardFormat(*options.extraFormat);
    if (state.extraFormat == 0) return Fail(ServeExit::kBadArguments, FormatNotRegistered(options.extraFormat->name).message);
    state.extraFormatName =
        options.extraFormat->kind == FormatKind::kName ? options.extraFormat->name : std::to_string(state.extraFormat);
  }
  ServeOutput errors(GetStdHandle(STD_ERROR_HANDLE), nullptr);
  ServeOutput events(GetStdHandle(STD_OUTPUT_HANDLE), &errors);
  state.errors = &errors;
  state.events = &events;

  dde::Instance instance;
  const UINT initialized = LOWORD(DdeInitializeA(instance.put(), &ServeCallback, dde::kServerInitFlags, 0));
  if (initialized != DMLERR_NO_ERROR) {
    instance.release();
    return Fail(ServeExit::kDdeError, NotInitialized(initialized).message);
  }
  state.instance = instance.get();
  g_serve = &state;
  MakeNames(state);
  for (std::size_t i = 0; i < options.items.size(); ++i) {
    const dde::StringHandle name(state.instance, options.items[i].name.c_str());
    if (auto held = FindItem(state, name.get())) {
      SetValue(state, *held, std::move((*values)[i]));
    } else {
      AddItem(state, options.items[i].name, std::move((*values)[i]));
    }
  }

  int status = static_cast<int>(ServeExit::kStopped);
  if (!options.force && AlreadyServed(state)) {
    status = Fail(ServeExit::kAlreadyServed, Pair(options) + " is served already (--force serves it beside)");
  } else if (stop.Raised()) {
    status = Fail(ServeExit::kStoppedBeforeServing, Interrupted("before serving " + Pair(options)).message);
  } else if (DdeNameService(state.instance, state.service.get(), nullptr, DNS_REGISTER) == nullptr) {
    status = Fail(ServeExit::kDdeError, "cannot register the service " + ShowName(options.service) + " (" +
                                            ErrorName(DdeGetLastError(state.instance)) + ")");
  } else {
    state.startTick = GetTickCount();
    state.serving = true;
    if (options.verbose) errors.Write(ErrorLine("serving " + Pair(options)));
    ServeInput input(GetStdHandle(STD_INPUT_HANDLE));
    ServeUntilStopped(state, input, stop);
    state.handOver.Count();
  }
  EndService(state);
  instance.reset();
  g_serve = nullptr;
  stop.Finished();

  const bool drained = events.Drain(kDrainMs);
  if (events.Dropped() > 0) errors.Write(DroppedEventsMessage(events.Dropped()));
  if (!drained) errors.Write(ErrorLine("standard output is not read: the last event lines were not written"));
  errors.Drain(kDrainMs);
  return status;
}

}  // namespace ddecmd
