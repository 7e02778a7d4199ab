#include "core/ddecmd_serve_outbox.h"

namespace core::ddecmd {

bool Outbox::Push(std::string line) {
  const bool fits = lines_.empty() || (lines_.size() < mostLines_ && bytes_ + line.size() <= mostBytes_);
  if (!fits) {
    ++dropped_;
    return false;
  }
  bytes_ += line.size();
  lines_.push_back(std::move(line));
  return true;
}

std::optional<std::string> Outbox::Pop() {
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  bytes_ -= line.size();
  return line;
}

}  // namespace core::ddecmd
