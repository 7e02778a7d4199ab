#include "core/ddecmd_serve_lines.h"

namespace core::ddecmd {

void LineSplitter::Complete(std::vector<InputPiece>& out) {
  if (skipping_) {
    out.push_back({InputPiece::Kind::kTooLong, number_, {}});
  } else {
    out.push_back({InputPiece::Kind::kLine, number_, std::move(pending_)});
  }
  pending_.clear();
  skipping_ = false;
  ++number_;
}

void LineSplitter::Feed(std::string_view bytes, std::vector<InputPiece>& out) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view part = bytes.substr(0, end);
    if (!skipping_) {
      if (pending_.size() + part.size() > longest_) {
        skipping_ = true;
        pending_.clear();
        pending_.shrink_to_fit();
      } else {
        pending_.append(part);
      }
    }
    if (end == std::string_view::npos) return;
    Complete(out);
    bytes.remove_prefix(end + 1);
  }
}

void LineSplitter::Finish(std::vector<InputPiece>& out) {
  if (skipping_ || !pending_.empty()) Complete(out);
}

}  // namespace core::ddecmd
