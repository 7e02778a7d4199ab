#pragma once
// Numbers the conversations the monitor sees: a pair of windows, client
// and server, from the ACK that answers an INITIATE (or, for one begun
// before the monitor, its first message) until both have sent TERMINATE.
// Each number stays with its service and topic when they were seen.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/monitor_message.h"

namespace core::monitor {

struct Conversation {
  std::uint32_t number = 0;
  std::string service;  // empty when begun before the monitor
  std::string topic;
};

class Conversations {
 public:
  // The conversation the message belongs to; an INITIATE belongs to none
  // (number 0).  Call once per message, in the ring's order.
  Conversation Track(const Message& message);
  std::uint32_t Count() const { return next_ - 1; }

 private:
  struct Entry {
    Conversation conversation;
    bool firstTerminated = false;  // the lower window sent TERMINATE
    bool secondTerminated = false;
  };
  using Key = std::pair<std::uint64_t, std::uint64_t>;  // the two windows, lower first
  Entry& Begin(const Key& key, std::string service, std::string topic);

  std::map<Key, Entry> open_;
  std::uint32_t next_ = 1;
};

}  // namespace core::monitor
