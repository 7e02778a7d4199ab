#pragma once
// The client side of the Wine repair: under Wine, the DDE client library
// keeps every received block of request or advise data, one moveable memory
// handle each, until the process's table is full (WINE.md, "Data blocks a
// client receives").  A program installs the repair once on each thread that
// runs DDE client transactions, and runs its transactions and dispatches its
// messages through the calls below; each block is freed when the call that
// received it has ended, and only if it is still the block that arrived.
// Elsewhere than under Wine all of it does nothing.
//
// A client with its own message loop:
//
//   dde::ClientDataRepair repair;             // once, on the DDE thread
//   ...
//   HDDEDATA reply = dde::ClientTransaction(...);   // as DdeClientTransaction
//   ...
//   while (GetMessageA(&message, nullptr, 0, 0) > 0) {
//     TranslateMessage(&message);
//     dde::DispatchReceived(message);         // as DispatchMessageA
//   }
//
// A loop that dispatches through other calls (IsDialogMessage, say) opens a
// ReceivedDataScope for the retrieved message around them instead.

#include "dde/ddeml.h"

namespace dde {

// Installs the repair on the calling thread while it lives.  Several may
// live on one thread (each DDE client object may hold one): they share the
// one installation.  Destroy it on the thread that made it.
class ClientDataRepair {
 public:
  ClientDataRepair();
  ~ClientDataRepair();
  ClientDataRepair(const ClientDataRepair&) = delete;
  ClientDataRepair& operator=(const ClientDataRepair&) = delete;
};

// Around a call that may retrieve and handle DDE messages on this thread
// (a transaction, a dispatch, a modal loop): when the scope ends, the data
// blocks received while it was open are freed, each only if it is still the
// block that arrived.  Scopes nest.
class ReceivedDataScope {
 public:
  ReceivedDataScope();
  // Also the block of `retrieved`, a message taken from the queue before the
  // scope opened and handled inside it.
  explicit ReceivedDataScope(const MSG& retrieved);
  ~ReceivedDataScope();
  ReceivedDataScope(const ReceivedDataScope&) = delete;
  ReceivedDataScope& operator=(const ReceivedDataScope&) = delete;

 private:
  unsigned long long mark_ = 0;
  UINT_PTR alsoBlock_ = 0;
};

// DdeClientTransaction inside a ReceivedDataScope.
HDDEDATA ClientTransaction(LPBYTE data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type,
                           DWORD timeoutMs, LPDWORD result);

// DispatchMessageA inside a ReceivedDataScope of the message.
LRESULT DispatchReceived(const MSG& message);

}  // namespace dde
