// serve's DDE callback: every transaction a client makes, answered from the
// items and reported to the script.

#include <array>
#include <optional>
#include <string>

#include "core/dde_blocks.h"
#include "core/ddecmd_serve_events.h"
#include "core/server_reply.h"
#include "dde/data.h"
#include "ddecmd/serve_state.h"

namespace ddecmd {
namespace {

using core::ddecmd::ServedFormat;

struct Transaction {
  UINT format;
  HCONV conversation;
  HSZ topic;
  HSZ item;  // the service, for connections
  HDDEDATA data;
};

// What a handler answers, and what the library's message copy of it will
// hold when the Wine repair is to predict that copy.
struct Outcome {
  HDDEDATA result = dde::kNoResult;
  std::optional<dde::ExpectedCopy> copy;
};

using Handler = Outcome (*)(ServeState& state, const Transaction& t);

std::uintptr_t ConversationKey(HCONV conversation) {
  return reinterpret_cast<std::uintptr_t>(conversation);
}

Outcome Flag(UINT flags) { return {dde::FlagResult(flags), std::nullopt}; }

bool Same(HSZ a, HSZ b) { return a != nullptr && b != nullptr && DdeCmpStringHandles(a, b) == 0; }
bool OnServedTopic(const ServeState& state, const Transaction& t) { return Same(t.topic, state.topic.get()); }
bool OnSystemTopic(const ServeState& state, const Transaction& t) { return Same(t.topic, state.systemTopic.get()); }

// The item a transaction names: a held one, or with --any-item a new empty one.
std::optional<std::size_t> ItemOf(ServeState& state, HSZ name) {
  if (auto held = FindItem(state, name)) return held;
  if (!state.options.anyItem) return std::nullopt;
  const std::string text = dde::QueryString(state.instance, name);
  if (text.empty()) return std::nullopt;
  return AddItem(state, text, {});
}

Outcome Answer(ServeState& state, const Transaction& t, const dde::OwnedReply& reply, std::uint16_t copyFlags) {
  if (reply.handle == nullptr) return {};
  Outcome outcome{reply.handle, std::nullopt};
  if (state.repair.MayPredictFor(t.conversation)) {
    outcome.copy = dde::ExpectedCopy{copyFlags, reply.format, reply.owner, reply.bytes};
  }
  return outcome;
}

Outcome OnConnect(ServeState& state, const Transaction& t) {
  const bool ours = Same(t.item, state.service.get()) && (OnServedTopic(state, t) || OnSystemTopic(state, t));
  return Flag(ours ? TRUE : FALSE);
}

// A wildcard connection gets the pairs it matches, as HSZPAIRs ended by a
// pair of nulls.  The library frees the data handle.
Outcome OnWildConnect(ServeState& state, const Transaction& t) {
  if (t.item != nullptr && !Same(t.item, state.service.get())) return {};
  std::array<HSZPAIR, 2> pairs{};
  if (t.topic == nullptr || OnServedTopic(state, t)) {
    pairs[0] = {state.service.get(), state.topic.get()};
  } else if (OnSystemTopic(state, t)) {
    pairs[0] = {state.service.get(), state.systemTopic.get()};
  } else {
    return {};
  }
  return {DdeCreateDataHandle(state.instance, reinterpret_cast<LPBYTE>(pairs.data()), sizeof pairs, 0, nullptr,
                              CF_TEXT, 0),
          std::nullopt};
}

Outcome OnConnectConfirm(ServeState& state, const Transaction& t) {
  Report(state, core::ddecmd::ConnectEvent(dde::QueryString(state.instance, t.topic)));
  return {};
}

Outcome OnDisconnect(ServeState& state, const Transaction& t) {
  state.links.Drop(ConversationKey(t.conversation));
  state.round.Forget(ConversationKey(t.conversation));
  state.repair.ForgetConversation(t.conversation);
  Report(state, core::ddecmd::DisconnectEvent());
  return {};
}

Outcome OnRequest(ServeState& state, const Transaction& t) {
  const auto format = ServedFormatOf(state, t.format);
  if (!format) return {};
  if (OnSystemTopic(state, t)) {
    if (*format == ServedFormat::kExtra) return {};
    for (std::size_t which = 0; which < state.systemItems.size(); ++which) {
      if (Same(t.item, state.systemItems[which].get())) {
        return Answer(state, t, SystemReply(state, which, *format, state.systemItems[which].get()),
                      core::kRequestCopyFlags);
      }
    }
    return {};
  }
  if (!OnServedTopic(state, t)) return {};
  const auto item = ItemOf(state, t.item);
  if (!item) return {};
  return Answer(state, t, ItemReply(state, *item, *format, state.items[*item]->handle.get()), core::kRequestCopyFlags);
}

Outcome OnAdviseStart(ServeState& state, const Transaction& t) {
  const auto format = ServedFormatOf(state, t.format);
  if (!format || !OnServedTopic(state, t)) return Flag(FALSE);
  const auto item = ItemOf(state, t.item);
  if (!item) return Flag(FALSE);
  const std::string& name = state.items[*item]->name;
  state.links.Start(ConversationKey(t.conversation), name, t.format);
  Report(state, core::ddecmd::AdviseStartEvent(name, FormatName(state, *format)));
  return Flag(TRUE);
}

Outcome OnAdviseStop(ServeState& state, const Transaction& t) {
  const auto item = FindItem(state, t.item);
  if (!item) return {};
  const std::string& name = state.items[*item]->name;
  state.links.Stop(ConversationKey(t.conversation), name, t.format);
  Report(state, core::ddecmd::AdviseStopEvent(name));
  return {};
}

// Answered nothing when the round under way has fed this loop already,
// when its conversation lost an update to a failed post
// (dde/advise_post.h), or when it is the conversation whose poke set the
// value.
Outcome OnAdviseRequest(ServeState& state, const Transaction& t) {
  const core::AdviseRound::Loop loop{ConversationKey(t.conversation), reinterpret_cast<std::uintptr_t>(t.item),
                                     t.format};
  if (!state.round.Due(loop) || state.skippedConversation == loop.conversation) return {};
  const auto format = ServedFormatOf(state, t.format);
  const auto item = FindItem(state, t.item);
  if (!format || !item) return {};
  Outcome outcome = Answer(state, t, ItemReply(state, *item, *format, state.items[*item]->handle.get()),
                           core::kAdviseCopyFlags);
  if (outcome.result != dde::kNoResult) state.round.Fed(loop);
  return outcome;
}

// A poke in Unicode text is taken as its characters, converted to the code
// page as Zumbrel converts them; a text poke up to its first zero byte; the
// extra format's bytes whole.
std::string PokedValue(const Transaction& t, ServedFormat format) {
  std::string data = dde::GetData(t.data);
  if (format == ServedFormat::kUnicode) return dde::AnsiText(core::UnicodePokeText(data));
  data.resize(core::ddecmd::PokedValue(data, format).size());  // in place: pokes may be megabytes
  return data;
}

Outcome OnPoke(ServeState& state, const Transaction& t) {
  const auto format = ServedFormatOf(state, t.format);
  if (state.options.readOnly || !format || !OnServedTopic(state, t)) return {};
  const auto item = ItemOf(state, t.item);
  if (!item) return {};
  std::string value = PokedValue(t, *format);
  Report(state, core::ddecmd::PokeEvent(state.items[*item]->name, value));
  SetValue(state, *item, std::move(value));
  // Posted once this callback has returned: a post from inside it would
  // enter the callback again while the library handles the poke.
  state.pendingPosts.push_back({*item, ConversationKey(t.conversation)});
  return Flag(DDE_FACK);
}

Outcome OnExecute(ServeState& state, const Transaction& t) {
  const std::string data = dde::GetData(t.data);
  // Wine's library forgets this handle once we return; nothing reads it after.
  state.repair.FreeExecuteData(t.data, data);
  if (state.options.noExecute || !OnServedTopic(state, t)) return {};
  Report(state, core::ddecmd::ExecuteEvent(core::ddecmd::ExecutedCommand(data)));
  return Flag(DDE_FACK);
}

struct Route {
  UINT type;
  Handler handler;
};

constexpr std::array<Route, 10> kRoutes{{
    {XTYP_CONNECT, OnConnect},
    {XTYP_WILDCONNECT, OnWildConnect},
    {XTYP_CONNECT_CONFIRM, OnConnectConfirm},
    {XTYP_DISCONNECT, OnDisconnect},
    {XTYP_REQUEST, OnRequest},
    {XTYP_ADVSTART, OnAdviseStart},
    {XTYP_ADVSTOP, OnAdviseStop},
    {XTYP_ADVREQ, OnAdviseRequest},
    {XTYP_POKE, OnPoke},
    {XTYP_EXECUTE, OnExecute},
}};

Outcome Dispatch(ServeState& state, const Transaction& t, UINT type) {
  for (const auto& route : kRoutes) {
    if (route.type == type) return route.handler(state, t);
  }
  return {};
}

}  // namespace

HDDEDATA CALLBACK ServeCallback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item, HDDEDATA data,
                                ULONG_PTR, ULONG_PTR) {
  ServeState* state = g_serve;
  if (state == nullptr) return dde::kNoResult;
  state->repair.EnterCallback();
  if (!state->serving) return dde::kNoResult;
  HDDEDATA result = dde::kNoResult;
  bool predict = false;
  {
    Outcome outcome = Dispatch(*state, {format, conversation, topic, item, data}, type);
    result = outcome.result;
    if (outcome.copy) predict = state->repair.ExpectMessageCopy(std::move(*outcome.copy));
  }
  // The very last step, after every destructor: nothing may allocate
  // between this and the library's copy.
  if (predict) state->repair.PredictMessageCopy();
  return result;
}

}  // namespace ddecmd
