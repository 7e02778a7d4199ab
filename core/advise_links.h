#pragma once
// Which advise loops are open, by conversation, item and format.  The server
// needs this to feed loops one item at a time on a DDEML that ignores the
// "every item" form of a post, and to know how many receivers share an item.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace core {

class AdviseLinks {
 public:
  struct ItemLinks {
    std::string item;
    int links;
    bool operator==(const ItemLinks&) const = default;
  };

  void Start(std::uintptr_t conversation, std::string_view item, std::uint32_t format);
  void Stop(std::uintptr_t conversation, std::string_view item, std::uint32_t format);
  // The conversation ended: every loop on it is gone.
  void Drop(std::uintptr_t conversation);

  // Every item that has at least one loop, with the number of its loops.
  std::vector<ItemLinks> Items() const;
  // The loops on one item, by conversation and format.
  struct Loop {
    std::uintptr_t conversation;  // the conversation's handle
    std::uint32_t format;
    bool operator==(const Loop&) const = default;
  };
  std::vector<Loop> LoopsOn(std::string_view item) const;
  // Every conversation that has at least one loop, each once.
  std::vector<std::uintptr_t> Conversations() const;
  bool Empty() const { return links_.empty(); }

 private:
  using Key = std::tuple<std::string, std::uintptr_t, std::uint32_t>;  // item, conversation, format
  std::set<Key> links_;
};

}  // namespace core
