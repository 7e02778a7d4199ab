#include "ddecmd/connect.h"

#include "dde/client_data_repair.h"
#include "dde/conversation.h"
#include "dde/data.h"
#include "dde/string_handle.h"

namespace ddecmd {
namespace {

constexpr DWORD kRetryPauseMs = 100;

// Handles what arrives meanwhile (the DDEML's own messages among them).
void PauseHandlingMessages(DWORD ms) {
  const DWORD start = GetTickCount();
  for (DWORD elapsed = 0; elapsed < ms; elapsed = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) dde::DispatchReceived(message);
  }
}

}  // namespace

Connection Connect(DWORD instance, const std::string& service, const std::string& topic,
                   std::optional<std::uint32_t> waitMs) {
  dde::StringHandle serviceName(instance, service.c_str());
  dde::StringHandle topicName(instance, topic.c_str());
  CONVCONTEXT context = dde::ClientConvContext();
  const DWORD start = GetTickCount();
  for (;;) {
    HCONV conversation = dde::Connect(instance, serviceName.get(), topicName.get(), &context);
    if (conversation != nullptr) return {Conversation(conversation), {}};
    const UINT error = DdeGetLastError(instance);
    if (!waitMs || GetTickCount() - start >= *waitMs) {
      return {Conversation(), core::ddecmd::JudgeConnect(service, topic, error)};
    }
    PauseHandlingMessages(kRetryPauseMs);
  }
}

std::string AnsweredPair(DWORD instance, HCONV conversation) {
  CONVINFO info{};
  info.cb = sizeof info;
  if (!DdeQueryConvInfo(conversation, QID_SYNC, &info)) return {};
  return dde::QueryString(instance, info.hszSvcPartner) + "|" + dde::QueryString(instance, info.hszTopic);
}

}  // namespace ddecmd
