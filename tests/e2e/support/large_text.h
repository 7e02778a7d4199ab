#pragma once
// Large texts for the data boxes, numbered so that a lost, doubled or
// shifted stretch shows.

#include <cstddef>
#include <string>

namespace e2e {

enum class TextShape {
  // Lines of words, each ending in a line break: what a multi-line box
  // (Zumbrel's data window) holds as it came.
  Lines,
  // One line of numbered blocks ("a000000001."): a single-line box (Quorla's
  // data box) would end the text at a line break, and Wine's single-line
  // edit control lays out a long run of digits in quadratic time, so the
  // digits come in short runs.
  OneLine,
};

// `bytes` bytes of text in `shape`; each line or block starts with `tag`, so
// texts of one size with different tags differ from their first byte on.
std::string LargeText(std::size_t bytes, TextShape shape, char tag = 'a');

}  // namespace e2e
