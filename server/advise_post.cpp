#include "server/advise_post.h"

#include "dde/string_handle.h"

namespace server {

void PostAdviseToAllLoops(DWORD instance, const core::AdviseLinks& links) {
  if (DdePostAdvise(instance, nullptr, nullptr)) return;

  for (const core::AdviseLinks::ItemLinks& item : links.Items()) {
    dde::StringHandle name(instance, item.item.c_str());
    if (!name) continue;
    // Wine's DDEML takes one reference on the item's atom per post, yet every
    // receiving conversation releases one: with several loops on an item, the
    // atom dies early and later updates are dropped.  One extra reference per
    // extra loop keeps it alive; the receivers give them back.
    for (int extra = 1; extra < item.links; ++extra) GlobalAddAtomA(item.item.c_str());
    DdePostAdvise(instance, nullptr, name.get());
  }
}

}  // namespace server
