#pragma once
// The wait for the acknowledgement that Wine's servers post after a
// request's reply, which a transaction started before it has been handled
// would take for its own answer (WINE.md, "The acknowledgement that follows
// a request's reply").

#include "dde/ddeml.h"

namespace dde {

// Long enough for an acknowledgement posted right after the data on a busy
// machine, short enough that a server that sends none costs a person little.
inline constexpr DWORD kRequestAckDeadlineMs = 500;

// Call after each successful request transaction.  Under Wine, dispatches
// the first WM_DDE_ACK addressed to the conversation's client window once it
// has come, waiting at most `deadlineMs`; no other message is taken from the
// queue, so nothing else runs meanwhile.  Elsewhere no such acknowledgement
// comes, and it returns at once.  True when one was dispatched.  A `stop`
// handle, once signalled, ends the wait too.
bool AwaitRequestAck(HCONV conversation, DWORD deadlineMs = kRequestAckDeadlineMs, HANDLE stop = nullptr);

}  // namespace dde
