#include "core/monitor_view.h"

#include <algorithm>
#include <utility>

#include "core/monitor_line.h"

namespace core::monitor {
namespace {

bool SameInitiate(const Message& a, const Message& b) {
  return a.senderWindow == b.senderWindow && a.first.atom == b.first.atom && a.second.atom == b.second.atom;
}

}  // namespace

MonitorView::MonitorView(Filter filter, bool hex, ProgramOf programOf, FormatNameOf formatNameOf)
    : filter_(std::move(filter)), hex_(hex), programOf_(std::move(programOf)), formatNameOf_(std::move(formatNameOf)) {}

std::string MonitorView::ProgramFor(std::uint32_t pid) {
  auto found = programs_.find(pid);
  if (found != programs_.end()) return found->second;
  std::string program = programOf_ ? programOf_(pid) : std::string();
  if (!program.empty()) programs_[pid] = program;
  return program;
}

std::string MonitorView::Line(const Message& message, std::uint64_t elapsedMs, std::uint32_t conversation,
                              std::uint32_t reached) {
  LineContext context;
  context.elapsedMs = elapsedMs;
  context.senderProgram = ProgramFor(message.senderPid);
  context.conversation = conversation;
  context.reached = reached;
  if (message.format >= 0xC000 && formatNameOf_) context.formatName = formatNameOf_(message.format);
  context.hex = hex_;
  return MessageLine(message, context);
}

void MonitorView::Show(const Message& message, std::uint64_t elapsedMs, const Conversation& conversation) {
  if (!Passes(filter_, message, conversation)) return;
  summary_.Shown(message, conversation.number);
  (initiate_ ? held_ : due_).push_back(Line(message, elapsedMs, conversation.number, 0));
  if (held_.size() >= kMostHeldLines) EndInitiate();
}

void MonitorView::EndInitiate() {
  if (!initiate_) return;
  const Initiate initiate = std::move(*initiate_);
  initiate_.reset();
  if (Passes(filter_, initiate.message, {}, initiate.receivers)) {
    summary_.Shown(initiate.message, 0);
    due_.push_back(Line(initiate.message, initiate.elapsedMs, 0, initiate.reached));
  }
  due_.insert(due_.end(), std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.end()));
  held_.clear();
}

std::vector<std::string> MonitorView::TakeDue() { return std::exchange(due_, {}); }

std::vector<std::string> MonitorView::Add(const Message& message, std::uint64_t elapsedMs, std::uint64_t nowMs) {
  if (!message.receiverProgram.empty()) programs_[message.receiverPid] = message.receiverProgram;
  if (message.kind == Kind::kInitiate) {
    if (initiate_ && SameInitiate(initiate_->message, message)) {
      ++initiate_->reached;
      initiate_->receivers.push_back(message.receiverPid);
      initiate_->lastMs = nowMs;
      return TakeDue();
    }
    EndInitiate();
    initiate_ = Initiate{message, elapsedMs, 1, {message.receiverPid}, nowMs};
    return TakeDue();
  }
  // The initiating window posting: its broadcast is over.
  if (initiate_ && message.origin == Origin::kPosted && message.senderWindow == initiate_->message.senderWindow)
    EndInitiate();
  Show(message, elapsedMs, conversations_.Track(message));
  return TakeDue();
}

std::vector<std::string> MonitorView::Tick(std::uint64_t nowMs) {
  if (initiate_ && nowMs - initiate_->lastMs >= kInitiateQuietMs) EndInitiate();
  return TakeDue();
}

std::vector<std::string> MonitorView::Flush() {
  EndInitiate();
  return TakeDue();
}

}  // namespace core::monitor
