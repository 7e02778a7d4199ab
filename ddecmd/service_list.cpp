#include "ddecmd/service_list.h"

#include "dde/conversation.h"
#include "dde/message_wait.h"
#include "dde/string_handle.h"
#include "dde/wine.h"
#include "ddecmd/connect.h"
#include "ddecmd/standard_streams.h"
#include "ddecmd/wildcard_initiate.h"

namespace ddecmd {
namespace {

using namespace core::ddecmd;

constexpr DWORD kRetryPauseMs = 100;

// Owns the list DdeConnectList made.
class ConversationList {
 public:
  explicit ConversationList(HCONVLIST list) : list_(list) {}
  ~ConversationList() {
    if (list_ != nullptr) DdeDisconnectList(list_);
  }
  ConversationList(const ConversationList&) = delete;
  ConversationList& operator=(const ConversationList&) = delete;
  HCONVLIST get() const { return list_; }

 private:
  HCONVLIST list_;
};

std::vector<std::string> ConnectList(DWORD instance, const std::string& service, const std::string& topic) {
  dde::StringHandle serviceName;
  dde::StringHandle topicName;
  if (!service.empty()) serviceName = dde::StringHandle(instance, service.c_str());
  if (!topic.empty()) topicName = dde::StringHandle(instance, topic.c_str());
  CONVCONTEXT context = dde::ClientConvContext();
  ConversationList list(DdeConnectList(instance, serviceName.get(), topicName.get(), nullptr, &context));
  std::vector<std::string> pairs;
  for (HCONV conversation = DdeQueryNextServer(list.get(), nullptr); conversation != nullptr;
       conversation = DdeQueryNextServer(list.get(), conversation)) {
    pairs.push_back(AnsweredPair(instance, conversation));
  }
  return pairs;
}

std::vector<std::string> WildcardPairs(DWORD instance, const Options& options, HANDLE stop) {
  if (dde::RunningUnderWine()) return BroadcastInitiate(options.service, options.topic, options.timeoutMs, stop);
  return ConnectList(instance, options.service, options.topic);
}

ExitStatus WriteLines(const std::vector<std::string>& pairs) {
  std::string lines;
  for (const std::string& pair : pairs) lines += pair + "\n";
  if (!WriteOutput(lines)) return Report({ExitStatus::kDdeError, "cannot write the list to standard output"});
  return ExitStatus::kDone;
}

}  // namespace

ExitStatus ListServices(const Options& options, const StopSignal& stop) {
  Instance instance;
  if (instance.get() == 0) {
    return Report(NotInitialized(instance.error()));
  }
  if (!options.service.empty() && !options.topic.empty()) {
    Connection connection = Connect(instance.get(), options, stop.event());
    if (!connection.conversation) return Report(connection.failure);
    return WriteLines({AnsweredPair(instance.get(), connection.conversation.get())});
  }
  // With --wait, asked again until somebody answers or the time is up.
  const DWORD start = GetTickCount();
  std::vector<std::string> pairs = WildcardPairs(instance.get(), options, stop.event());
  if (pairs.empty() && options.waitMs && options.verbose) {
    WriteError(ErrorLine(WaitingLine("a wildcard conversation", *options.waitMs)));
  }
  while (pairs.empty() && options.waitMs && GetTickCount() - start < *options.waitMs &&
         dde::PauseHandlingMessages(kRetryPauseMs, stop.event())) {
    pairs = WildcardPairs(instance.get(), options, stop.event());
  }
  if (pairs.empty() && stop.Raised()) return Report(Interrupted("while waiting for a server to answer"));
  return WriteLines(pairs);
}

}  // namespace ddecmd
