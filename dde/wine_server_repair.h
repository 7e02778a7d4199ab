#pragma once
// The server's side of mending Wine's DDE library, which leaves moveable
// memory blocks to nobody (Wine 8.0, dlls/user32):
//   - a request's reply: WDML_ServerHandleRequest frees the data handle the
//     callback returned only when its post fails, and the copy it makes for
//     the message (WDML_DataHandle2Global) is freed by nobody, since the
//     message carries a copy of the bytes (message.c, post_dde_message);
//   - an advise update: DdePostAdvise frees its copy only when the post fails;
//   - an execute: the command's data handle is lost when the handler's
//     variable is overwritten by the callback's result.
// A process has about 65,535 such handles; a server that leaks two per
// request stops answering for good after some 32,765 requests.
//
// What we do: replies are application-owned handles made once per text
// (the caller's cache), checked with OwnedDataIntact() before each reuse and
// before they are freed, since the failure path frees even those.  The
// execute's handle is freed in its handler.  The message copy cannot be
// reached, but it can be predicted: Wine's moveable-handle table hands out
// its free entries last-in-first-out for the whole process, and the copy is
// the first moveable block allocated after the callback returns.  So the
// callback's very last step allocates a moveable block of size 0 and frees
// it at once, and remembers that handle with the header and bytes the copy
// must hold; the handle is freed later only when it holds exactly that.
// Anything else is left alone: a Wine that allocates differently leaks, it
// never frees what is not ours.  A client in our own process reads that very
// block (posts are copied there too, but into the block it receives), so its
// replies are never predicted.
//
// Only under Wine (RunningUnderWine): on Windows the system frees these
// blocks, and freeing them again would be a double free.
//
// What it did is counted (dde/repair_counts.h): "server.verified" copies
// checked and freed, "server.failed" predicted blocks that were not the copy
// (left alone), "server.warm_link" updates of loops that carry no data (no
// copy: the entry stayed free), "server.skipped_own_process" and
// "server.skipped_unknown_partner" replies not predicted, and
// "server.execute_freed".  A Wine that allocates differently shows there
// first, as failed predictions, never as a wrong free.
//
// The prediction holds only while no other thread of the process allocates
// moveable memory between the callback's last step and the library's copy:
// a program using this keeps all its DDE and window work on one thread.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "dde/ddeml.h"

namespace dde {

// What a message copy must hold: its first header word, the format, and the
// reply's bytes, kept alive by `owner` until the copy has been checked.
struct ExpectedCopy {
  std::uint16_t flags = 0;
  UINT format = 0;
  std::shared_ptr<const void> owner;
  std::string_view data;
};

class WineServerRepair {
 public:
  explicit WineServerRepair(bool active);
  WineServerRepair(const WineServerRepair&) = delete;
  WineServerRepair& operator=(const WineServerRepair&) = delete;

  bool active() const { return active_; }

  // At every callback entry and after every DdePostAdvise: checks the copies
  // predicted since, freeing each one that is exactly what was expected.
  void SettlePredictions();

  // Whether a reply on this conversation may be predicted: not when the
  // client lives in this process, nor when its process cannot be told.
  bool MayPredictFor(HCONV conversation);
  // At XTYP_DISCONNECT: the conversation's cached answer goes.
  void ForgetConversation(HCONV conversation);

  // A callback about to return data whose copy is to be predicted files
  // what the copy must hold here, while it may still allocate; false when
  // there is no room (then nothing is predicted).
  bool ExpectMessageCopy(ExpectedCopy expected);
  // The callback's very last step, after every destructor, when
  // ExpectMessageCopy said yes.
  void PredictMessageCopy();

  // Frees an execute's data handle: its last use in the execute handler.
  void FreeExecuteData(HDDEDATA data);

  // Whether an application-owned handle of ours is still the block we made:
  // valid, the header plus `dataSize` bytes, header {format, owned}.  Not
  // under Wine, always true.
  bool OwnedDataIntact(HDDEDATA handle, UINT format, std::size_t dataSize) const;


 private:
  struct Prediction {
    ExpectedCopy expected;
    HGLOBAL block = nullptr;
  };
  bool Matches(const Prediction& prediction) const;

  bool active_;
  std::vector<Prediction> open_;  // capacity reserved: filing allocates nothing
  std::map<HCONV, bool> inOwnProcess_;
};

}  // namespace dde
