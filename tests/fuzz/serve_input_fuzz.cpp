// Any bytes as serve's standard input, cut at any point: every line comes
// out once, in order, none longer than the limit; each line either sets an
// item or is refused with a reason, and what it sets, written in the
// escapes of --show, reads back to the same item and value.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_display.h"
#include "core/ddecmd_serve_line.h"
#include "core/ddecmd_serve_lines.h"

namespace {

using namespace core::ddecmd;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t longest = 1 + data[0] % 64;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  LineSplitter splitter(longest);
  std::vector<InputPiece> pieces;
  // Cut where the input's own bytes say, so the pieces vary with it.
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t step = 1 + static_cast<unsigned char>(input[at]) % 7;
    splitter.Feed(input.substr(at, step), pieces);
    at += step;
  }
  splitter.Finish(pieces);
  std::uint64_t expected = 1;
  for (const InputPiece& piece : pieces) {
    Check(piece.number == expected++);
    if (piece.kind == InputPiece::Kind::kTooLong) continue;
    Check(piece.text.size() <= longest && piece.text.find('\n') == std::string::npos);
    const InputLineParse parsed = ParseInputLine(piece.text);
    Check(parsed.line.has_value() != !parsed.error.empty());
    if (!parsed.line) continue;
    const InputLineParse again =
        ParseInputLine(core::NameField(parsed.line->item) + " " + core::EscapeBytes(parsed.line->value));
    Check(again.line && again.line->item == parsed.line->item && again.line->value == parsed.line->value);
  }
  return 0;
}
