#pragma once
// Opening the one conversation a transaction or an advise loop runs on.

#include <cstdint>
#include <optional>
#include <string>

#include "core/ddecmd_outcome.h"
#include "ddecmd/owned_handle.h"

namespace ddecmd {

struct Connection {
  Conversation conversation;
  core::ddecmd::Outcome failure;  // why there is none
};

// DdeConnect with the client's context; with `waitMs`, tried again until a
// server answers or that time has passed (for a server that is starting).
Connection Connect(DWORD instance, const std::string& service, const std::string& topic,
                   std::optional<std::uint32_t> waitMs);

// "SERVICE|TOPIC" as the partner of a conversation answered.
std::string AnsweredPair(DWORD instance, HCONV conversation);

}  // namespace ddecmd
