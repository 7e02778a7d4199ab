#pragma once
// What `ddecmd serve` holds while it serves: its names, its items and their
// values, the open advise loops and the Wine repair, all used on the DDE
// thread alone (the repair's predictions need that no other thread
// allocates moveable memory).  The DDE callback reaches it through
// g_serve, since the DDEML's callback carries no context of ours.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/advise_links.h"
#include "core/advise_round.h"
#include "core/ddecmd_serve_arguments.h"
#include "core/ddecmd_serve_reply.h"
#include "dde/advise_post.h"
#include "dde/ddeml.h"
#include "dde/owned_replies.h"
#include "dde/string_handle.h"
#include "dde/wine.h"
#include "dde/wine_server_repair.h"
#include "ddecmd/serve_hand_over.h"
#include "ddecmd/serve_output.h"

namespace ddecmd {

struct ServedItem {
  std::string name;           // as first given: loops and events name it so
  dde::StringHandle handle;   // compared as the library compares names
  std::shared_ptr<const std::string> value;
};

// A post to run once the callback that asked for it has returned: a poke's
// new value goes to the item's loops except the poking conversation's.
struct PendingPost {
  std::size_t item;
  std::uintptr_t except;  // a conversation's handle
};

struct ServeState {
  explicit ServeState(const core::ddecmd::ServeOptions& given) : options(given) {}

  const core::ddecmd::ServeOptions& options;
  DWORD instance = 0;
  UINT extraFormat = 0;  // 0: none
  std::string extraFormatName;
  dde::StringHandle service;
  dde::StringHandle topic;
  dde::StringHandle systemTopic;
  std::array<dde::StringHandle, 3> systemItems;  // in the order of core::ddecmd::SystemItem
  std::array<std::shared_ptr<const std::string>, 3> systemValues;
  std::vector<std::unique_ptr<ServedItem>> items;
  core::AdviseLinks links;
  core::AdviseRound round;
  dde::WineServerRepair repair{dde::RunningUnderWine(), dde::WineVersion()};
  dde::OwnedReplies replies{repair};
  ServeOutput* events = nullptr;
  ServeOutput* errors = nullptr;
  DWORD startTick = 0;
  bool serving = false;  // registered: the callback answers
  std::vector<PendingPost> pendingPosts;
  HandOverTimes handOver;
  std::optional<std::uintptr_t> skippedConversation;  // answered no update in the round under way

  dde::AdviseServer Advise() { return {instance, links, round, repair}; }
};

extern ServeState* g_serve;

HDDEDATA CALLBACK ServeCallback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item, HDDEDATA data,
                                ULONG_PTR, ULONG_PTR);

// The item of that name, or none.
std::optional<std::size_t> FindItem(const ServeState& state, HSZ name);
// Adds an item; its index.
std::size_t AddItem(ServeState& state, const std::string& name, std::string value);
// Replaces an item's value: its replies are made again when next asked for.
void SetValue(ServeState& state, std::size_t item, std::string value);
// The reply of an item (or of a System item, see ReplySlot) in a format.
const dde::OwnedReply& ItemReply(ServeState& state, std::size_t item, core::ddecmd::ServedFormat format, HSZ name);
const dde::OwnedReply& SystemReply(ServeState& state, std::size_t which, core::ddecmd::ServedFormat format, HSZ name);
// The format's place among those served; none when it is refused.
std::optional<core::ddecmd::ServedFormat> ServedFormatOf(const ServeState& state, UINT format);
// The format as --format names it, for the events.
std::string FormatName(const ServeState& state, core::ddecmd::ServedFormat format);
// An event line on standard output, timed with --verbose.
void Report(ServeState& state, const std::string& event);

}  // namespace ddecmd
