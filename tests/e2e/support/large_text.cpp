#include "tests/e2e/support/large_text.h"

#include <cstdio>

namespace e2e {

std::string LargeText(std::size_t bytes, TextShape shape, char tag) {
  const char* format = shape == TextShape::Lines ? "%c line %zu of the large text, with some words to wrap\r\n"
                                                 : "%c%09zu.";
  std::string text;
  text.reserve(bytes + 80);
  char piece[80];
  for (std::size_t n = 0; text.size() < bytes; ++n) {
    const int length = std::snprintf(piece, sizeof piece, format, tag, n);
    text.append(piece, static_cast<std::size_t>(length));
  }
  text.resize(bytes);
  return text;
}

}  // namespace e2e
