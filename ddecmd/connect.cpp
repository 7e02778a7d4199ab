#include "ddecmd/connect.h"

#include "core/byte_display.h"
#include "dde/conversation.h"
#include "dde/data.h"
#include "dde/message_wait.h"
#include "dde/string_handle.h"
#include "ddecmd/standard_streams.h"

namespace ddecmd {
namespace {

constexpr DWORD kRetryPauseMs = 100;

}  // namespace

Connection Connect(DWORD instance, const core::ddecmd::Options& options, HANDLE stop) {
  const std::string& service = options.service;
  const std::string& topic = options.topic;
  const std::optional<std::uint32_t>& waitMs = options.waitMs;
  dde::StringHandle serviceName(instance, service.c_str());
  dde::StringHandle topicName(instance, topic.c_str());
  CONVCONTEXT context = dde::ClientConvContext();
  const DWORD start = GetTickCount();
  for (bool first = true;; first = false) {
    HCONV conversation = dde::Connect(instance, serviceName.get(), topicName.get(), &context);
    if (conversation != nullptr) return {Conversation(conversation), {}};
    const UINT error = DdeGetLastError(instance);
    if (!waitMs || GetTickCount() - start >= *waitMs) {
      return {Conversation(), core::ddecmd::JudgeConnect(service, topic, error)};
    }
    if (first && options.verbose) {
      WriteError(core::ddecmd::ErrorLine(core::ddecmd::WaitingLine(core::ShowPair(service, topic), *waitMs)));
    }
    if (!dde::PauseHandlingMessages(kRetryPauseMs, stop)) {
      return {Conversation(), core::ddecmd::Interrupted("while waiting for " + core::ShowPair(service, topic))};
    }
  }
}

std::string AnsweredPair(DWORD instance, HCONV conversation) {
  CONVINFO info{};
  info.cb = sizeof info;
  if (!DdeQueryConvInfo(conversation, QID_SYNC, &info)) return {};
  return core::ShowPair(dde::QueryString(instance, info.hszSvcPartner), dde::QueryString(instance, info.hszTopic));
}

}  // namespace ddecmd
