#pragma once
// Opening the one conversation a transaction or an advise loop runs on.

#include <cstdint>
#include <optional>
#include <string>

#include "core/ddecmd_arguments.h"
#include "core/ddecmd_outcome.h"
#include "ddecmd/owned_handle.h"

namespace ddecmd {

struct Connection {
  Conversation conversation;
  core::ddecmd::Outcome failure;  // why there is none
};

// DdeConnect to the options' service and topic with the client's context;
// with --wait, tried again until a
// server answers or that time has passed (for a server that is starting),
// or until `stop` is signalled (then the failure is an interruption).
// With --verbose, says so on standard error when it begins to wait.
Connection Connect(DWORD instance, const core::ddecmd::Options& options, HANDLE stop);

// "SERVICE|TOPIC" as the partner of a conversation answered, escaped as
// core::ShowPair does.
std::string AnsweredPair(DWORD instance, HCONV conversation);

}  // namespace ddecmd
