#include "core/advise_round.h"

namespace core {

void AdviseRound::Begin() {
  running_ = true;
  fed_.clear();
  lastAnswered_.reset();
  answered_ = 0;
}

void AdviseRound::End() {
  running_ = false;
  fed_.clear();
  lastAnswered_.reset();
  answered_ = 0;
}

bool AdviseRound::Due(const Loop& loop) const {
  return refused_.count(loop.conversation) == 0 && fed_.count(loop) == 0;
}

void AdviseRound::Fed(const Loop& loop) {
  if (!running_) return;
  fed_.insert(loop);
  lastAnswered_ = loop;
  ++answered_;
}

std::size_t AdviseRound::TakeAnswered() {
  const std::size_t answered = answered_;
  answered_ = 0;
  return answered;
}

std::optional<std::uintptr_t> AdviseRound::PassFailed() {
  if (!lastAnswered_) return std::nullopt;
  const std::uintptr_t conversation = lastAnswered_->conversation;
  lastAnswered_.reset();
  refused_.insert(conversation);
  return conversation;
}

void AdviseRound::Forget(std::uintptr_t conversation) { refused_.erase(conversation); }

}  // namespace core
