#pragma once
// One press of "Advice" as the server feeds it: which loops have had their
// update in this round, and which conversations lost an update to a post
// that failed.  The library's pass over an item's loops stops at the first
// post that fails, so the pass is run again, answering nothing to the loops
// already fed and to the conversation whose post failed; that conversation
// gets nothing from then on, until it ends.  Every other loop is fed once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>

namespace core {

class AdviseRound {
 public:
  struct Loop {
    std::uintptr_t conversation;  // the conversation's handle
    std::uintptr_t item;  // the item's string handle, as the library names it
    std::uint32_t format;
    auto operator<=>(const Loop&) const = default;
  };

  // A round starts with no loop fed; out of a round nothing is recorded.
  void Begin();
  void End();

  // Whether the loop is to be answered with its update now.
  bool Due(const Loop& loop) const;
  // The loop was answered with its update.
  void Fed(const Loop& loop);
  // Loops answered with an update since the last call.
  std::size_t TakeAnswered();
  // A pass that stopped at a failed post: its post was the one of the loop
  // answered last.  That loop's conversation is refused from now on and
  // returned; nothing when no loop was answered in the pass.
  std::optional<std::uintptr_t> PassFailed();
  // The conversation ended: its handle may be given to another.
  void Forget(std::uintptr_t conversation);

 private:
  bool running_ = false;
  std::set<Loop> fed_;
  std::optional<Loop> lastAnswered_;
  std::size_t answered_ = 0;
  std::set<std::uintptr_t> refused_;
};

}  // namespace core
