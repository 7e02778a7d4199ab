#pragma once
// A server's replies as application-owned data handles, each made once and
// returned from any number of callbacks until its data changes, in numbered
// slots the server assigns.  Under Wine the failure path of a request's
// post frees even an owned handle, and its entry may since hold another
// block: a reply is checked (WineServerRepair::OwnedDataIntact, and no
// other slot holding the same handle) before each reuse and before it is
// freed, and one that fails the check is forgotten, never returned or freed.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "dde/ddeml.h"
#include "dde/wine_server_repair.h"

namespace dde {

struct OwnedReply {
  HDDEDATA handle = nullptr;
  UINT format = 0;
  std::shared_ptr<const void> owner;  // keeps `bytes` alive
  std::string_view bytes;
};

class OwnedReplies {
 public:
  explicit OwnedReplies(const WineServerRepair& repair) : repair_(repair) {}
  ~OwnedReplies() { Clear(); }
  OwnedReplies(const OwnedReplies&) = delete;
  OwnedReplies& operator=(const OwnedReplies&) = delete;

  // The slot's reply while it is still the block we made; null otherwise.
  const OwnedReply* Find(std::size_t slot);
  // Makes the slot's reply: `bytes` in `format`, naming `item`, the bytes
  // kept alive by `owner`.  Its handle is null when the library made none.
  const OwnedReply& Make(std::size_t slot, DWORD instance, HSZ item, UINT format, std::shared_ptr<const void> owner,
                         std::string_view bytes);
  // Frees the slot's reply when it is intact, forgets it otherwise.
  void Release(std::size_t slot);
  // The same for every slot.
  void Clear();

 private:
  bool Intact(std::size_t slot) const;

  const WineServerRepair& repair_;
  std::vector<OwnedReply> replies_;
};

}  // namespace dde
