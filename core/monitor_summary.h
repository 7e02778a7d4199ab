#pragma once
// What --verbose adds at the end of a monitor run: the conversations and
// messages shown, by kind, their data's bytes, and the records lost (the
// ring was full, a writer never finished, or a record did not decode).

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "core/monitor_message.h"

namespace core::monitor {

class Summary {
 public:
  // A message shown (a broadcast INITIATE once); `conversation` 0 for none.
  void Shown(const Message& message, std::uint32_t conversation);
  void Lost(std::uint64_t records) { lost_ += records; }
  std::uint64_t lost() const { return lost_; }
  // Lines such as "conversations 2", "messages 14 (ACK 5, DATA 2, ...)",
  // "bytes 1048576", "records lost 0", each ending in a newline.
  std::string Text() const;

 private:
  std::set<std::uint32_t> conversations_;
  std::array<std::uint64_t, kKindCount> byKind_{};
  std::uint64_t bytes_ = 0;
  std::uint64_t lost_ = 0;
};

}  // namespace core::monitor
