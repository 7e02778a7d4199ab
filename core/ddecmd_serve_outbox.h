#pragma once
// The lines waiting for a writer that may be slow or stuck: bounded in
// lines and in bytes, so that whoever adds to it never waits.  A line that
// does not fit is dropped and counted; a line alone in it always fits, so
// one large event passes whenever the writer keeps up.  Not thread-safe:
// the caller holds its lock.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace core::ddecmd {

class Outbox {
 public:
  Outbox(std::size_t mostLines, std::size_t mostBytes) : mostLines_(mostLines), mostBytes_(mostBytes) {}

  // False when the line was dropped.
  bool Push(std::string line);
  // The oldest line, taken out.
  std::optional<std::string> Pop();

  bool Empty() const { return lines_.empty(); }
  std::uint64_t Dropped() const { return dropped_; }

 private:
  std::size_t mostLines_;
  std::size_t mostBytes_;
  std::deque<std::string> lines_;
  std::size_t bytes_ = 0;
  std::uint64_t dropped_ = 0;
};

}  // namespace core::ddecmd
