#include "core/monitor_summary.h"

namespace core::monitor {

void Summary::Shown(const Message& message, std::uint32_t conversation) {
  if (conversation != 0) conversations_.insert(conversation);
  ++byKind_[KindIndex(message.kind)];
  if (message.hasData) bytes_ += message.wholeSize;
}

std::string Summary::Text() const {
  std::uint64_t messages = 0;
  std::string kinds;
  for (std::size_t index = 0; index < kKindCount; ++index) {
    if (byKind_[index] == 0) continue;
    messages += byKind_[index];
    if (!kinds.empty()) kinds += ", ";
    kinds += std::string(KindName(static_cast<Kind>(index + static_cast<std::size_t>(Kind::kInitiate)))) + " " +
             std::to_string(byKind_[index]);
  }
  std::string text = "conversations " + std::to_string(conversations_.size()) + "\n";
  text += "messages " + std::to_string(messages) + (kinds.empty() ? "" : " (" + kinds + ")") + "\n";
  text += "bytes " + std::to_string(bytes_) + "\n";
  text += "records lost " + std::to_string(lost_) + "\n";
  return text;
}

}  // namespace core::monitor
