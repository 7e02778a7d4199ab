#include "core/monitor_filter.h"

#include <algorithm>
#include <cctype>

namespace core::monitor {
namespace {

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An INITIATE's name: its atom's text; a wildcard (no atom) matches any.
bool NameMatches(const std::optional<std::string>& wanted, const AtomName& name) {
  if (!wanted || name.atom == 0) return true;
  return name.text && SameName(*wanted, *name.text);
}

bool ConversationMatches(const std::optional<std::string>& wanted, const std::string& name) {
  return !wanted || SameName(*wanted, name);
}


}  // namespace

bool Passes(const Filter& filter, const Message& message, const Conversation& conversation,
            const std::vector<std::uint32_t>& otherReceivers) {
  if (filter.pid && message.senderPid != *filter.pid && message.receiverPid != *filter.pid &&
      std::find(otherReceivers.begin(), otherReceivers.end(), *filter.pid) == otherReceivers.end())
    return false;
  if (message.kind == Kind::kInitiate) {
    if (filter.item) return false;
    return NameMatches(filter.service, message.first) && NameMatches(filter.topic, message.second);
  }
  if (!ConversationMatches(filter.service, conversation.service) ||
      !ConversationMatches(filter.topic, conversation.topic))
    return false;
  if (!filter.item) return true;
  return NamesItem(message) && message.first.text && SameName(*filter.item, *message.first.text);
}

}  // namespace core::monitor
