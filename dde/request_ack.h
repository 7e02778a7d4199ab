#pragma once
// Under Wine, a server's DDE library posts a positive WM_DDE_ACK right after
// the WM_DDE_DATA that answers a request (dde_server.c,
// WDML_ServerHandleRequest).  The client's request has already returned with
// the data by then; a synchronous transaction started before that
// acknowledgement has been handled takes it as its answer, and fails with
// DMLERR_NOTPROCESSED.  Handling only the messages already waiting is not
// enough: the acknowledgement may not have arrived yet.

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
