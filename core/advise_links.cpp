#include "core/advise_links.h"

#include <algorithm>

namespace core {

void AdviseLinks::Start(std::uintptr_t conversation, std::string_view item, std::uint32_t format) {
  links_.insert(Key{std::string(item), conversation, format});
}

void AdviseLinks::Stop(std::uintptr_t conversation, std::string_view item, std::uint32_t format) {
  links_.erase(Key{std::string(item), conversation, format});
}

void AdviseLinks::Drop(std::uintptr_t conversation) {
  std::erase_if(links_, [conversation](const auto& link) {
    return std::get<1>(link) == conversation;
  });
}

std::vector<AdviseLinks::ItemLinks> AdviseLinks::Items() const {
  std::vector<ItemLinks> items;
  for (const Key& key : links_) {
    const std::string& item = std::get<0>(key);
    if (items.empty() || items.back().item != item) {
      items.push_back({item, 0});
    }
    ++items.back().links;
  }
  return items;
}

std::vector<AdviseLinks::Loop> AdviseLinks::LoopsOn(std::string_view item) const {
  std::vector<Loop> loops;
  for (auto at = links_.lower_bound(Key{std::string(item), 0, 0}); at != links_.end() && std::get<0>(*at) == item; ++at) {
    loops.push_back({std::get<1>(*at), std::get<2>(*at)});
  }
  return loops;
}

std::vector<std::uintptr_t> AdviseLinks::Conversations() const {
  std::vector<std::uintptr_t> conversations;
  for (const Key& key : links_) conversations.push_back(std::get<1>(key));
  std::sort(conversations.begin(), conversations.end());
  conversations.erase(std::unique(conversations.begin(), conversations.end()), conversations.end());
  return conversations;
}

}  // namespace core
