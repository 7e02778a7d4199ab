#pragma once
// Standard input cut into lines as it arrives, in whatever pieces a pipe
// gives.  A line longer than the limit is refused whole: its bytes are
// skipped to its line end and only its number comes out, so nothing is
// ever set from part of a line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core::ddecmd {

struct InputPiece {
  enum class Kind { kLine, kTooLong };
  Kind kind = Kind::kLine;
  std::uint64_t number = 0;  // from 1
  std::string text;          // kLine: the line without its "\n"
  std::int64_t readAt = 0;   // when its last bytes were read, on the shell's clock
};

class LineSplitter {
 public:
  explicit LineSplitter(std::size_t longestLine) : longest_(longestLine) {}

  // Appends to `out` every line these bytes complete.
  void Feed(std::string_view bytes, std::vector<InputPiece>& out);
  // The end of input: a last line without "\n" is a line too.
  void Finish(std::vector<InputPiece>& out);

 private:
  void Complete(std::vector<InputPiece>& out);

  std::size_t longest_;
  std::string pending_;
  bool skipping_ = false;  // the current line is over the limit
  std::uint64_t number_ = 1;
};

}  // namespace core::ddecmd
