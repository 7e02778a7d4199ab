#pragma once
// A wildcard WM_DDE_INITIATE broadcast by hand, for Wine: its DdeConnectList
// and DdeQueryNextServer are stubs.  Every server that acknowledges is told
// to terminate again at once.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ddecmd {

// `service` or `topic` empty: any (a null atom).  "SERVICE|TOPIC" for each
// acknowledgement, in the order they came, escaped as core::ShowPair does:
// the names are other programs' atoms.  `timeoutMs` bounds the wait for
// each window's answer and for the servers' terminations; `stop`, once
// signalled, ends the latter.
std::vector<std::string> BroadcastInitiate(const std::string& service, const std::string& topic,
                                           std::uint32_t timeoutMs, HANDLE stop);

}  // namespace ddecmd
