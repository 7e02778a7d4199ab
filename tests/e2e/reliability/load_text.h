#pragma once
// Texts that say who wrote them and prove they are whole: writer, sequence
// number, a body whose length and line breaks vary, and a checksum over all
// of it.  A text cut short or mixed from two pokes fails the checksum.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

struct LoadMark {
  int writer;
  int sequence;
};

namespace load_text_detail {

inline std::uint32_t Checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
  return hash;
}

}  // namespace load_text_detail

// `bodyBytes` of printable text with line breaks: short lines in a short
// text, lines of about 60 in a long one (the data window lays out many short
// lines slowly).
inline std::string LoadText(int writer, int sequence, std::size_t bodyBytes) {
  char head[40];
  std::snprintf(head, sizeof head, "W%02d S%05d ", writer, sequence);
  std::string text = head;
  const std::size_t end = text.size() + bodyBytes;
  const unsigned line = bodyBytes < 1000 ? 7 : 61;
  text.reserve(end + 12);
  for (unsigned n = static_cast<unsigned>(writer * 31 + sequence); text.size() < end; ++n) {
    if (n % line == 0) {
      text += "\r\n";
    } else {
      text += static_cast<char>('a' + n % 26);
    }
  }
  text.resize(end);
  if (text.back() == '\r') text.back() = '.';  // no line break cut in half
  char tail[16];
  std::snprintf(tail, sizeof tail, " K%08X", static_cast<unsigned>(load_text_detail::Checksum(text)));
  return text + tail;
}

// The writer and sequence of a whole load text; nothing for anything else.
inline std::optional<LoadMark> ParseLoadText(std::string_view text) {
  constexpr std::size_t kTail = 10;  // " K" and eight hex digits
  if (text.size() < 11 + kTail || text.substr(text.size() - kTail, 2) != " K") return std::nullopt;
  const std::string_view signed_part = text.substr(0, text.size() - kTail);
  unsigned sum = 0;
  char check[16];
  std::snprintf(check, sizeof check, "%.8s", text.data() + text.size() - 8);
  if (std::sscanf(check, "%8X", &sum) != 1 || sum != load_text_detail::Checksum(signed_part)) return std::nullopt;
  LoadMark mark{};
  const std::string head(text.substr(0, 11));
  if (std::sscanf(head.c_str(), "W%2d S%5d", &mark.writer, &mark.sequence) != 2) return std::nullopt;
  return mark;
}

}  // namespace e2e
