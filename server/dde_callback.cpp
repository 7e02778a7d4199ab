#include <array>
#include <optional>
#include <string>

#include "core/dde_blocks.h"
#include "core/execute_command.h"
#include "core/server_reply.h"
#include "dde/data.h"
#include "server/module1.h"
#include "server/server_window.h"
#include "server/text_buffers.h"

namespace server {
namespace {

struct Transaction {
  UINT format;
  HCONV conversation;
  HSZ item;
  HDDEDATA data;
};

// What a handler answers, and what the library's message copy of it will
// hold when the Wine repair is to predict that copy.
struct Outcome {
  HDDEDATA result = dde::kNoResult;
  std::optional<dde::ExpectedCopy> copy;
};

using Handler = Outcome (*)(Module1& module, ServerWindow& form, const Transaction& t);

std::uintptr_t ConversationKey(HCONV conversation) {
  return reinterpret_cast<std::uintptr_t>(conversation);
}

Outcome Flag(UINT flags) { return {dde::FlagResult(flags), std::nullopt}; }

Outcome OnConnect(Module1&, ServerWindow& form, const Transaction&) {
  form.SetWindowState(core::WindowState::Normal);
  return Flag(DDE_FACK);
}

Outcome OnAdviseStart(Module1& module, ServerWindow& form, const Transaction& t) {
  module.adviseLinks.Start(ConversationKey(t.conversation), dde::QueryString(module.idInst.get(), t.item), t.format);
  form.SetAdviceEnabled(true);
  return Flag(DDE_FACK);
}

Outcome OnAdviseStop(Module1& module, ServerWindow& form, const Transaction& t) {
  module.adviseLinks.Stop(ConversationKey(t.conversation), dde::QueryString(module.idInst.get(), t.item), t.format);
  form.SetAdviceEnabled(false);
  return Flag(DDE_FACK);
}

// A reply from the cache, with the copy the library makes of it for the
// message, unless that copy is not ours to predict.
Outcome Answer(Module1& module, ServerWindow& form, const Transaction& t, ReplyKind kind, HSZ item) {
  DataWindow& data = form.Data();
  const Reply& reply = module.replies.Get(module.idInst.get(), kind, t.format, item, data.Text(), data.Version());
  if (reply.handle == nullptr) return {};
  Outcome outcome{reply.handle, std::nullopt};
  if (module.repair.MayPredictFor(t.conversation)) {
    const std::uint16_t flags = kind == ReplyKind::Request ? core::kRequestCopyFlags : core::kAdviseCopyFlags;
    outcome.copy = dde::ExpectedCopy{flags, reply.format, reply.owner, reply.bytes};
  }
  return outcome;
}

// Answered nothing when the press under way has fed this loop already, or
// when its conversation lost an update to a failed post (dde/advise_post.h).
Outcome OnAdviseRequest(Module1& module, ServerWindow& form, const Transaction& t) {
  const core::AdviseRound::Loop loop{ConversationKey(t.conversation), reinterpret_cast<std::uintptr_t>(t.item),
                                     t.format};
  if (!module.adviseRound.Due(loop)) return {};
  Outcome outcome = Answer(module, form, t, ReplyKind::Advise, module.hszAdvise.get());
  if (outcome.result != dde::kNoResult) module.adviseRound.Fed(loop);
  return outcome;
}

Outcome OnRequest(Module1& module, ServerWindow& form, const Transaction& t) {
  if (!core::IsRequestItem(dde::QueryString(module.idInst.get(), t.item))) return {};
  return Answer(module, form, t, ReplyKind::Request, module.hszRequest.get());
}

// Poked Unicode text is taken as its characters, converted to the code page
// the way the system converts it; every other format is taken as ANSI bytes.
std::string PokedText(const Transaction& t) {
  const dde::DataAccess data(t.data);
  if (t.format == CF_UNICODETEXT) return dde::AnsiText(core::UnicodePokeText(data.bytes()));
  return KeptBufferCopy(core::PokeText(data.bytes()));
}

// Acknowledged once the model holds the text; the display follows later.
Outcome OnPoke(Module1& module, ServerWindow& form, const Transaction& t) {
  if (!core::IsPokeItem(dde::QueryString(module.idInst.get(), t.item))) return {};
  std::string text = PokedText(t);
  form.SetWindowState(core::WindowState::Normal);
  form.Data().SetText(std::move(text));
  return Flag(DDE_FACK);
}

Outcome OnExecute(Module1& module, ServerWindow& form, const Transaction& t) {
  const std::string command = dde::GetData(t.data);
  const auto state = core::ParseExecuteCommand(command);
  // Wine's library forgets this handle once we return; nothing reads it after.
  module.repair.FreeExecuteData(t.data, command);
  if (!state) return {};
  form.SetWindowState(*state);
  return Flag(DDE_FACK);
}

// Answered 0 like every type not in the table; only the loop bookkeeping
// learns that the conversation's loops are gone.
Outcome OnDisconnect(Module1& module, ServerWindow&, const Transaction& t) {
  module.adviseLinks.Drop(ConversationKey(t.conversation));
  module.adviseRound.Forget(ConversationKey(t.conversation));
  module.repair.ForgetConversation(t.conversation);
  return {};
}

struct Route {
  UINT type;
  Handler handler;
};

constexpr std::array<Route, 8> kRoutes{{
    {XTYP_CONNECT, OnConnect},
    {XTYP_ADVSTART, OnAdviseStart},
    {XTYP_ADVSTOP, OnAdviseStop},
    {XTYP_ADVREQ, OnAdviseRequest},
    {XTYP_REQUEST, OnRequest},
    {XTYP_POKE, OnPoke},
    {XTYP_EXECUTE, OnExecute},
    {XTYP_DISCONNECT, OnDisconnect},
}};

Outcome Dispatch(Module1& module, const Transaction& t, UINT type) {
  for (const auto& route : kRoutes) {
    if (route.type == type) return route.handler(module, *module.form, t);
  }
  return {};
}

}  // namespace

HDDEDATA CALLBACK DdeCallback(UINT uType, UINT uFmt, HCONV hconv, HSZ, HSZ hsz2, HDDEDATA hdata,
                              ULONG_PTR, ULONG_PTR) {
  Module1& module = Module();
  module.repair.EnterCallback();
  if (module.form == nullptr) return dde::kNoResult;
  HDDEDATA result = dde::kNoResult;
  bool predict = false;
  {
    Outcome outcome = Dispatch(module, {uFmt, hconv, hsz2, hdata}, uType);
    result = outcome.result;
    if (outcome.copy) predict = module.repair.ExpectMessageCopy(std::move(*outcome.copy));
  }
  // The very last step, after every destructor: nothing may allocate
  // between this and the library's copy.
  if (predict) module.repair.PredictMessageCopy();
  return result;
}

}  // namespace server
