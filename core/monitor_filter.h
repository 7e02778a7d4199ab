#pragma once
// The monitor's filters: --service, --topic, --item (names compared as the
// DDE library compares them, without regard to case) and --pid (sender or
// receiver).  A message must pass every filter given.  Service and topic
// are the conversation's (an INITIATE's own; a wildcard INITIATE passes
// them, since any server may answer it); a message that names no item
// fails --item.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/monitor_conversations.h"
#include "core/monitor_message.h"

namespace core::monitor {

struct Filter {
  std::optional<std::string> service;
  std::optional<std::string> topic;
  std::optional<std::string> item;
  std::optional<std::uint32_t> pid;
};

// `otherReceivers`: an INITIATE's further receivers, each of which counts
// for --pid.
bool Passes(const Filter& filter, const Message& message, const Conversation& conversation,
            const std::vector<std::uint32_t>& otherReceivers = {});

}  // namespace core::monitor
