#include "dde/advise_post.h"

#include <dde.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dde/string_handle.h"

namespace dde {
namespace {

HCONV Conversation(std::uintptr_t key) { return reinterpret_cast<HCONV>(key); }

// Wine's library cannot end a conversation from the server's side
// (DdeDisconnect fails there), so our conversation window is handed the
// terminate message the client would have sent; the library then drops the
// conversation and its loops as usual.
void EndConversation(core::AdviseLinks& links, std::uintptr_t key) {
  CONVINFO info{};
  info.cb = sizeof(info);
  if (DdeQueryConvInfo(Conversation(key), QID_SYNC, &info) != 0 && !DdeDisconnect(Conversation(key))) {
    SendMessageA(info.hwnd, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(info.hwndPartner), 0);
  }
  links.Drop(key);
}

// The windows of our desktop that have no parent, listed at once for many
// client windows: asking after each one apart costs a request to the
// window manager each under Wine, one per conversation and round, the list
// one or two.  A window not listed (a client may converse from a child
// window) is asked after alone.
class LiveWindows {
 public:
  explicit LiveWindows(std::size_t asked) {
    constexpr std::size_t kAskedAloneUpTo = 2;
    if (asked <= kAskedAloneUpTo) return;
    EnumDesktopWindows(nullptr, &Add, reinterpret_cast<LPARAM>(&listed_));
    std::sort(listed_.begin(), listed_.end());
  }
  bool Has(HWND window) const {
    return std::binary_search(listed_.begin(), listed_.end(), window) || IsWindow(window);
  }

 private:
  static BOOL CALLBACK Add(HWND window, LPARAM listed) {
    reinterpret_cast<std::vector<HWND>*>(listed)->push_back(window);
    return TRUE;
  }
  std::vector<HWND> listed_;
};

// A killed client never ends its conversation: those whose client window is
// gone are ended before any post.
void EndConversationsOfVanishedClients(core::AdviseLinks& links) {
  const std::vector<std::uintptr_t> conversations = links.Conversations();
  const LiveWindows windows(conversations.size());
  for (std::uintptr_t key : conversations) {
    CONVINFO info{};
    info.cb = sizeof(info);
    if (DdeQueryConvInfo(Conversation(key), QID_SYNC, &info) != 0 && windows.Has(info.hwndPartner)) continue;
    EndConversation(links, key);
  }
}

// The round's bookkeeping, from its first post to its last settle.
class RoundScope {
 public:
  explicit RoundScope(const AdviseServer& server) : server_(server) {
    server_.repair.BeginAdviseRound();
    server_.round.Begin();
  }
  ~RoundScope() {
    server_.round.End();
    server_.repair.EndAdviseRound();
  }
  RoundScope(const RoundScope&) = delete;
  RoundScope& operator=(const RoundScope&) = delete;

 private:
  const AdviseServer& server_;
};

// Loops on the item that the round has not fed and may feed.
int DueLoops(const AdviseServer& server, const std::string& item, HSZ name) {
  int due = 0;
  for (const core::AdviseLinks::Loop& loop : server.links.LoopsOn(item)) {
    if (server.round.Due({loop.conversation, reinterpret_cast<std::uintptr_t>(name), loop.format})) ++due;
  }
  return due;
}

// One post for the item, with a reference on its atom for each receiver:
// the library takes one and every receiving conversation releases one, so
// with several loops the atom would die early and later updates be dropped.
// Whatever was not used (loops answered nothing, a post that failed) is
// given back.  True when the library delivered everything it was answered.
bool PostItem(const AdviseServer& server, const std::string& item, HSZ name, int due) {
  for (int extra = 1; extra < due; ++extra) GlobalAddAtomA(item.c_str());
  const bool posted = DdePostAdvise(server.instance, nullptr, name) != 0;
  if (!posted) server.repair.AdvisePostFailed();
  server.repair.SettlePredictions();
  // Each answered loop accounts for one reference: its receiver releases
  // it, or, for the loop whose post failed, the library gave its own back.
  // A post that failed before any answer used just the library's.
  const int answered = static_cast<int>(server.round.TakeAnswered());
  const int used = posted ? answered : std::max(answered, 1);
  for (int unused = used; unused < due; ++unused) GlobalDeleteAtom(GlobalFindAtomA(item.c_str()));
  return posted;
}

void PostItemUntilEveryLoopIsFed(const AdviseServer& server, const std::string& item) {
  dde::StringHandle name(server.instance, item.c_str());
  if (!name) return;
  // Each failed pass refuses one more conversation: bounded by the loops.
  for (int pass = 0, loops = static_cast<int>(server.links.LoopsOn(item).size()); pass <= loops; ++pass) {
    const int due = DueLoops(server, item, name.get());
    if (due == 0 || PostItem(server, item, name.get(), due)) return;
    const auto failed = server.round.PassFailed();
    if (!failed) return;
    EndConversation(server.links, *failed);
  }
}

}  // namespace

void PostAdviseToAllLoops(const AdviseServer& server) {
  RoundScope scope(server);
  const bool postedAll = DdePostAdvise(server.instance, nullptr, nullptr) != 0;
  server.repair.SettlePredictions();
  server.round.TakeAnswered();
  if (postedAll) return;

  EndConversationsOfVanishedClients(server.links);
  for (const core::AdviseLinks::ItemLinks& item : server.links.Items()) {
    PostItemUntilEveryLoopIsFed(server, item.item);
  }
}

void PostAdviseToItem(const AdviseServer& server, const std::string& item) {
  RoundScope scope(server);
  EndConversationsOfVanishedClients(server.links);
  PostItemUntilEveryLoopIsFed(server, item);
}

}  // namespace dde
