#include <array>
#include <string>

#include "core/execute_command.h"
#include "core/server_reply.h"
#include "dde/data.h"
#include "server/module1.h"
#include "server/server_window.h"

namespace server {
namespace {

struct Transaction {
  UINT format;
  HCONV conversation;
  HSZ item;
  HDDEDATA data;
};

using Handler = HDDEDATA (*)(Module1& module, ServerWindow& form, const Transaction& t);

std::uint32_t ConversationKey(HCONV conversation) {
  return static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(conversation));
}

HDDEDATA OnConnect(Module1&, ServerWindow& form, const Transaction&) {
  form.SetWindowState(core::WindowState::Normal);
  return dde::FlagResult(DDE_FACK);
}

HDDEDATA OnAdviseStart(Module1& module, ServerWindow& form, const Transaction& t) {
  module.adviseLinks.Start(ConversationKey(t.conversation), dde::QueryString(module.idInst, t.item), t.format);
  form.SetAdviceEnabled(true);
  return dde::FlagResult(DDE_FACK);
}

HDDEDATA OnAdviseStop(Module1& module, ServerWindow& form, const Transaction& t) {
  module.adviseLinks.Stop(ConversationKey(t.conversation), dde::QueryString(module.idInst, t.item), t.format);
  form.SetAdviceEnabled(false);
  return dde::FlagResult(DDE_FACK);
}

HDDEDATA OnAdviseRequest(Module1& module, ServerWindow& form, const Transaction&) {
  if (module.adviseUpdate) return dde::CreateTextData(module.idInst, *module.adviseUpdate, module.hszAdvise.get());
  return dde::CreateTextData(module.idInst, core::AdviseUpdate(form.DataText()), module.hszAdvise.get());
}

HDDEDATA OnRequest(Module1& module, ServerWindow& form, const Transaction& t) {
  if (!core::IsRequestItem(dde::QueryString(module.idInst, t.item))) return dde::kNoResult;
  return dde::CreateTextData(module.idInst, core::RequestReply(form.DataText()), t.item);
}

// Poked Unicode text is taken as its characters, converted to the code page
// the way the system converts it; every other format is taken as ANSI bytes.
std::string PokedText(const Transaction& t) {
  std::string data = dde::GetData(t.data);
  if (t.format == CF_UNICODETEXT) return dde::AnsiText(core::UnicodePokeText(data));
  data.resize(core::PokeText(data).size());  // in place: pokes may be megabytes
  return data;
}

HDDEDATA OnPoke(Module1& module, ServerWindow& form, const Transaction& t) {
  if (!core::IsPokeItem(dde::QueryString(module.idInst, t.item))) return dde::kNoResult;
  const std::string text = PokedText(t);
  form.SetWindowState(core::WindowState::Normal);
  form.SetDataText(text);
  return dde::FlagResult(DDE_FACK);
}

HDDEDATA OnExecute(Module1&, ServerWindow& form, const Transaction& t) {
  const auto state = core::ParseExecuteCommand(dde::GetData(t.data));
  if (!state) return dde::kNoResult;
  form.SetWindowState(*state);
  return dde::FlagResult(DDE_FACK);
}

// Answered 0 like every type not in the table; only the loop bookkeeping
// learns that the conversation's loops are gone.
HDDEDATA OnDisconnect(Module1& module, ServerWindow&, const Transaction& t) {
  module.adviseLinks.Drop(ConversationKey(t.conversation));
  return dde::kNoResult;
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

}  // namespace

HDDEDATA CALLBACK DdeCallback(UINT uType, UINT uFmt, HCONV hconv, HSZ, HSZ hsz2, HDDEDATA hdata,
                              ULONG_PTR, ULONG_PTR) {
  Module1& module = Module();
  if (module.form == nullptr) return dde::kNoResult;
  for (const Route& route : kRoutes) {
    if (route.type == uType) return route.handler(module, *module.form, {uFmt, hconv, hsz2, hdata});
  }
  return dde::kNoResult;
}

}  // namespace server
