#include "server/advise_post.h"

#include <dde.h>

#include "dde/string_handle.h"

namespace server {
namespace {

// A killed client never ends its conversation, and Wine's library gives up
// on the rest of a post at the first update it cannot deliver: one dead
// loop would starve every loop behind it.  So the conversations whose
// client window is gone are ended first.  Wine's library cannot end a
// conversation from the server's side (DdeDisconnect fails there), so our
// conversation window is handed the terminate message the client would have
// sent; the library then drops the conversation and its loops as usual.
void EndConversationsOfVanishedClients(core::AdviseLinks& links) {
  for (std::uint32_t key : links.Conversations()) {
    auto* conversation = reinterpret_cast<HCONV>(static_cast<ULONG_PTR>(key));
    CONVINFO info{};
    info.cb = sizeof(info);
    const bool known = DdeQueryConvInfo(conversation, QID_SYNC, &info) != 0;
    if (known && IsWindow(info.hwndPartner)) continue;
    if (known && !DdeDisconnect(conversation)) {
      SendMessageA(info.hwnd, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(info.hwndPartner), 0);
    }
    links.Drop(key);
  }
}

}  // namespace

void PostAdviseToAllLoops(DWORD instance, core::AdviseLinks& links, const std::function<void()>& afterEachPost) {
  const bool postedAll = DdePostAdvise(instance, nullptr, nullptr) != 0;
  afterEachPost();
  if (postedAll) return;

  EndConversationsOfVanishedClients(links);
  for (const core::AdviseLinks::ItemLinks& item : links.Items()) {
    dde::StringHandle name(instance, item.item.c_str());
    if (!name) continue;
    // Wine's DDEML takes one reference on the item's atom per post, yet every
    // receiving conversation releases one: with several loops on an item, the
    // atom dies early and later updates are dropped.  One extra reference per
    // extra loop keeps it alive; the receivers give them back.
    for (int extra = 1; extra < item.links; ++extra) GlobalAddAtomA(item.item.c_str());
    DdePostAdvise(instance, nullptr, name.get());
    afterEachPost();
  }
}

}  // namespace server
