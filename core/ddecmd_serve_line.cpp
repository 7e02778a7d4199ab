#include "core/ddecmd_serve_line.h"

#include <array>

#include "core/byte_display.h"
#include "core/ddecmd_arguments.h"
#include "core/text_before_zero.h"

namespace core::ddecmd {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct SimpleEscape {
  char letter;
  char byte;
};

constexpr std::array<SimpleEscape, 5> kSimpleEscapes = {
    {{'\\', '\\'}, {'0', '\0'}, {'r', '\r'}, {'n', '\n'}, {'t', '\t'}}};

}  // namespace

std::optional<std::string> UnescapeBytes(std::string_view text, std::string& why) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes.push_back(text[i]);
      continue;
    }
    if (i + 1 == text.size()) {
      why = "a backslash ends it (write \\\\ for one)";
      return std::nullopt;
    }
    const char letter = text[++i];
    bool known = false;
    for (const SimpleEscape& escape : kSimpleEscapes) {
      if (escape.letter == letter) {
        bytes.push_back(escape.byte);
        known = true;
        break;
      }
    }
    if (known) continue;
    if (letter == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
      continue;
    }
    why = letter == 'x' ? "\\x needs two hex digits" : "unknown escape \\" + EscapeBytes(std::string_view(&letter, 1));
    return std::nullopt;
  }
  return bytes;
}

std::string RelayLine(std::string_view item, std::string_view update, bool text) {
  return NameField(item) + " " + EscapeBytes(text ? TextBeforeZero(update) : update) + "\n";
}

InputLineParse ParseInputLine(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::size_t blank = text.find(' ');
  const std::string_view itemText = text.substr(0, blank);
  const std::string_view valueText = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  if (itemText.empty()) return {std::nullopt, "no item name (a line is ITEM VALUE)"};
  std::string why;
  std::optional<std::string> item = UnescapeBytes(itemText, why);
  if (!item) return {std::nullopt, "in the item name: " + why};
  if (item->empty() || item->size() > kLongestName) return {std::nullopt, "an item name has 1 to 255 bytes"};
  if (item->find('\0') != std::string::npos) return {std::nullopt, "an item name holds no zero byte"};
  std::optional<std::string> value = UnescapeBytes(valueText, why);
  if (!value) return {std::nullopt, "in the value: " + why};
  return {InputLine{std::move(*item), std::move(*value)}, {}};
}

}  // namespace core::ddecmd
