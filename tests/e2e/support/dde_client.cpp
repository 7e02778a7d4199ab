#include "tests/e2e/support/dde_client.h"

#include <dde.h>

#include <map>

#include "dde/conversation.h"
#include "dde/client_data_repair.h"
#include "dde/data.h"
#include "dde/request_ack.h"
#include "dde/string_handle.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

// Tests run on a machine that may be very busy; the wait costs nothing when
// the acknowledgement comes, as it always does from Wine's servers.
constexpr DWORD kRequestAckDeadlineMs = 2000;

// The library's callback carries no context: find the client by instance.
std::map<DWORD, DdeClient*>& Clients() {
  static std::map<DWORD, DdeClient*> clients;
  return clients;
}

}  // namespace

DdeClient::DdeClient() {
  if (LOWORD(DdeInitializeA(&instance_, &DdeClient::Callback, APPCMD_CLIENTONLY, 0)) != DMLERR_NO_ERROR) {
    instance_ = 0;
  }
  if (instance_ != 0) Clients()[instance_] = this;
}

DdeClient::~DdeClient() {
  Disconnect();
  if (instance_ != 0) {
    DdeUninitialize(instance_);
    Clients().erase(instance_);
  }
}

bool DdeClient::Connect(const char* service, const char* topic) {
  Disconnect();
  dde::StringHandle serviceName(instance_, service);
  dde::StringHandle topicName;
  if (topic != nullptr) topicName = dde::StringHandle(instance_, topic);
  CONVCONTEXT context = dde::ClientConvContext();
  conversation_ = dde::Connect(instance_, serviceName.get(), topicName.get(), &context);
  return conversation_ != nullptr;
}

bool DdeClient::ConnectWithin(const char* service, const char* topic, DWORD timeoutMs) {
  return WaitFor([&] { return Connect(service, topic); }, timeoutMs);
}

void DdeClient::Disconnect() {
  if (conversation_ != nullptr) {
    DdeDisconnect(conversation_);
    conversation_ = nullptr;
  }
}

HDDEDATA DdeClient::Transact(UINT type, const char* item, UINT format, std::string_view data, DWORD* result) {
  dde::StringHandle itemName;
  if (item != nullptr) itemName = dde::StringHandle(instance_, item);
  DWORD word = 0;
  auto* bytes = data.empty() ? nullptr : reinterpret_cast<LPBYTE>(const_cast<char*>(data.data()));
  HDDEDATA answer = dde::ClientTransaction(bytes, static_cast<DWORD>(data.size()), conversation_, itemName.get(),
                                           format, type, timeoutMs_, &word);
  if (result != nullptr) *result = word;
  return answer;
}

std::optional<std::string> DdeClient::Request(const char* item, UINT format) {
  dde::DataHandle reply(Transact(XTYP_REQUEST, item, format, {}, nullptr));
  if (!reply) return std::nullopt;
  std::string bytes = dde::GetData(reply.get());
  dde::AwaitRequestAck(conversation_, kRequestAckDeadlineMs);
  return bytes;
}

bool DdeClient::StartRequest(const char* item) {
  dde::StringHandle itemName(instance_, item);
  DWORD transaction = 0;
  return dde::ClientTransaction(nullptr, 0, conversation_, itemName.get(), CF_TEXT, XTYP_REQUEST, TIMEOUT_ASYNC,
                                &transaction) != nullptr;
}

DWORD DdeClient::Poke(const char* item, std::string_view data, UINT format) {
  DWORD word = 0;
  if (Transact(XTYP_POKE, item, format, data, &word) == nullptr) return 0;
  return word;
}

DWORD DdeClient::Execute(std::string_view data) {
  DWORD word = 0;
  if (Transact(XTYP_EXECUTE, nullptr, 0, data, &word) == nullptr) return 0;
  return word;
}

bool DdeClient::StartAdvise(const char* item, UINT format) {
  return Transact(XTYP_ADVSTART, item, format, {}, nullptr) != nullptr;
}

bool DdeClient::StopAdvise(const char* item, UINT format) {
  return Transact(XTYP_ADVSTOP, item, format, {}, nullptr) != nullptr;
}

bool DdeClient::WaitForUpdates(std::size_t count, DWORD timeoutMs) {
  return WaitFor([&] { return updates_.size() >= count; }, timeoutMs);
}

UINT DdeClient::LastError() const { return DdeGetLastError(instance_); }

HDDEDATA CALLBACK DdeClient::Callback(UINT type, UINT, HCONV conversation, HSZ, HSZ item, HDDEDATA data,
                                      ULONG_PTR, ULONG_PTR) {
  if (type != XTYP_ADVDATA && type != XTYP_XACT_COMPLETE) return dde::kNoResult;
  for (auto& [instance, client] : Clients()) {
    if (client->conversation_ != conversation) continue;
    if (type == XTYP_ADVDATA) {
      client->updates_.push_back({dde::QueryString(instance, item), dde::GetData(data)});
    } else if (data != nullptr) {
      client->completedReplies_.push_back(dde::GetData(data));
    }
    break;
  }
  return type == XTYP_ADVDATA ? dde::FlagResult(DDE_FACK) : dde::kNoResult;
}

}  // namespace e2e
