#pragma once
// A DDE client for the tests: one DDEML instance and at most one
// conversation, so a test that needs several conversations makes several
// clients (a second connection from one instance to the same service and
// topic is refused by Wine's DDEML).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dde/client_data_repair.h"
#include "dde/ddeml.h"

namespace e2e {

struct AdviseUpdate {
  std::string item;
  std::string bytes;
};

class DdeClient {
 public:
  DdeClient();
  ~DdeClient();
  DdeClient(const DdeClient&) = delete;
  DdeClient& operator=(const DdeClient&) = delete;

  bool Initialized() const { return instance_ != 0; }
  DWORD instance() const { return instance_; }
  HCONV conversation() const { return conversation_; }

  // `topic` null asks for any topic (a wildcard connection).
  bool Connect(const char* service, const char* topic);
  // Tries to connect until it succeeds or the time is up.
  bool ConnectWithin(const char* service, const char* topic, DWORD timeoutMs);
  void Disconnect();

  // Time-out of each synchronous transaction; large data needs more.
  void SetTimeout(DWORD ms) { timeoutMs_ = ms; }

  std::optional<std::string> Request(const char* item, UINT format = CF_TEXT);
  // Posts a request and returns at once; its reply is kept (in CF_TEXT) once
  // this thread has handled it.  Nothing is kept of a request that fails.
  bool StartRequest(const char* item);
  const std::vector<std::string>& CompletedReplies() const { return completedReplies_; }
  // The result word of the poke: DDE_FACK when the server took it.  The
  // transaction's own result does not tell (Wine answers TRUE regardless).
  DWORD Poke(const char* item, std::string_view data, UINT format = CF_TEXT);
  DWORD Execute(std::string_view data);
  bool StartAdvise(const char* item, UINT format = CF_TEXT);
  bool StopAdvise(const char* item, UINT format = CF_TEXT);
  // Any transaction, for types and formats the helpers above don't cover.
  HDDEDATA Transact(UINT type, const char* item, UINT format, std::string_view data, DWORD* result);

  const std::vector<AdviseUpdate>& Updates() const { return updates_; }
  bool WaitForUpdates(std::size_t count, DWORD timeoutMs);
  UINT LastError() const;

 private:
  static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item,
                                    HDDEDATA data, ULONG_PTR, ULONG_PTR);

  // Frees under Wine what the library keeps of each reply and update.
  dde::ClientDataRepair repair_;
  DWORD instance_ = 0;
  HCONV conversation_ = nullptr;
  DWORD timeoutMs_ = 10000;
  std::vector<AdviseUpdate> updates_;
  std::vector<std::string> completedReplies_;
};

}  // namespace e2e
