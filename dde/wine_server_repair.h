#pragma once
// The server's side of mending Wine's DDE library, which leaves some
// moveable memory blocks to nobody (WINE.md, "The server's repair"): the
// copy the library makes of each reply and advise update for its message,
// and an execute's data handle.  Active only under Wine; on Windows the
// system frees these blocks, and a second free would be a double free.
//
// The contract: a block is freed only when it is one the library has
// forgotten.  A copy is predicted by the callback's very last step (the
// entry the library's allocation takes next), and freed only when it holds
// exactly the header and bytes the copy must hold, and only when no message
// can have been received into that entry since: right after the serving
// loop's dispatch, or within our own Advice round, where the library
// receives nothing between its callbacks.  A callback entered anywhere else
// with predictions open (a loop we do not own took a message) abandons them:
// a leak of a few entries, never a wrong free.  An execute's handle is freed
// only on the Wine versions whose handling of it was read, and only when it
// is still the block the library made for the command.
//
// Counted (dde/repair_counts.h): "server.verified" copies freed;
// "server.failed" predictions that were not the copy, and advise posts that
// failed; "server.warm_link" updates of loops that carry no data (no copy);
// "server.abandoned" predictions given up unchecked;
// "server.skipped_own_process", "server.skipped_unknown_partner" replies
// not predicted; "server.execute_freed", "server.execute_skipped".
//
// All DDE and window work of the program runs on one thread: another
// thread allocating moveable memory would break the prediction.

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
  // `wineVersion` decides whether execute handles are freed; empty when
  // not under Wine (then the repair does nothing at all).
  WineServerRepair(bool active, std::string_view wineVersion);
  WineServerRepair(const WineServerRepair&) = delete;
  WineServerRepair& operator=(const WineServerRepair&) = delete;

  // At every callback entry: settles inside an Advice round, abandons
  // anywhere else.
  void EnterCallback();
  // Right after the serving loop's DispatchMessage returns, and after each
  // post of an Advice round: checks the copies predicted since, freeing
  // each one that is exactly what was expected.
  void SettlePredictions();
  // Around our own Advice round.  Predictions still open at its start came
  // from a loop we do not own and are abandoned; at its end all are settled.
  void BeginAdviseRound();
  void EndAdviseRound();
  // A post of the round failed (counted): the library freed the copy, if
  // any, predicted last.
  void AdvisePostFailed();
  // Gives up every open prediction unchecked (the shut-down).
  void AbandonPredictions();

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

  // Frees an execute's data handle, whose `bytes` the handler has read: its
  // last use in the execute handler.
  void FreeExecuteData(HDDEDATA data, std::string_view bytes);

  // Whether an application-owned handle of ours is still the block we made:
  // valid, the header plus `dataSize` bytes, header {format, owned}.  Not
  // under Wine, always true.
  bool OwnedDataIntact(HDDEDATA handle, UINT format, std::size_t dataSize) const;

 private:
  struct Prediction {
    ExpectedCopy expected;
    HGLOBAL block = nullptr;
    bool postFailed = false;
  };
  bool Matches(const Prediction& prediction) const;

  bool active_;
  bool freesExecuteData_;
  bool inAdviseRound_ = false;
  std::vector<Prediction> open_;  // capacity reserved: filing allocates nothing
  std::map<HCONV, bool> inOwnProcess_;
};

}  // namespace dde
