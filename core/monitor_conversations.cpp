#include "core/monitor_conversations.h"

#include <algorithm>

namespace core::monitor {
namespace {

std::string TextOf(const AtomName& name) { return name.text.value_or(std::string()); }

}  // namespace

Conversations::Entry& Conversations::Begin(const Key& key, std::string service, std::string topic) {
  Entry& entry = open_[key];
  entry = Entry{{next_++, std::move(service), std::move(topic)}};
  return entry;
}

Conversation Conversations::Track(const Message& message) {
  if (message.kind == Kind::kInitiate) return {};
  const Key key{std::min(message.senderWindow, message.receiverWindow),
                std::max(message.senderWindow, message.receiverWindow)};
  if (IsInitiateAck(message)) return Begin(key, TextOf(message.first), TextOf(message.second)).conversation;
  auto found = open_.find(key);
  Entry& entry = found != open_.end() ? found->second : Begin(key, {}, {});
  const Conversation conversation = entry.conversation;
  if (message.kind == Kind::kTerminate) {
    (message.senderWindow == key.first ? entry.firstTerminated : entry.secondTerminated) = true;
    if (entry.firstTerminated && entry.secondTerminated) open_.erase(key);
  }
  return conversation;
}

}  // namespace core::monitor
