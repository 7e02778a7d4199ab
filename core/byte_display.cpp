#include "core/byte_display.h"

namespace core {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

// Printable bytes that some uses escape too, as "\xNN": the blank that
// separates fields, the bar that separates a service from its topic.
struct AlsoEscaped {
  bool blank = false;
  bool bar = false;
};

void AppendEscaped(std::string& out, unsigned char byte, AlsoEscaped also) {
  switch (byte) {
    case '\\': out += "\\\\"; return;
    case '\0': out += "\\0"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  const bool printable = byte >= 0x20 && byte < 0x7F;
  if (printable && !(byte == ' ' && also.blank) && !(byte == '|' && also.bar)) {
    out += static_cast<char>(byte);
    return;
  }
  out += "\\x";
  AppendHexByte(out, byte);
}

std::string Escape(std::string_view bytes, AlsoEscaped also) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendEscaped(out, static_cast<unsigned char>(c), also);
  return out;
}

void AppendOffset(std::string& out, std::size_t offset) {
  for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(offset >> shift) & 0x0F];
}

}  // namespace

std::string EscapeBytes(std::string_view bytes) { return Escape(bytes, {}); }

std::string ShowName(std::string_view name) { return Escape(name, {}); }

std::string NameField(std::string_view name) { return Escape(name, {true, false}); }

std::string ShowPair(std::string_view service, std::string_view topic) {
  return Escape(service, {false, true}) + "|" + Escape(topic, {false, true});
}

std::string HexDump(std::string_view bytes) {
  constexpr std::size_t kPerLine = 16;
  std::string out;
  for (std::size_t start = 0; start < bytes.size(); start += kPerLine) {
    const std::string_view line = bytes.substr(start, kPerLine);
    AppendOffset(out, start);
    out += ' ';
    for (std::size_t i = 0; i < kPerLine; ++i) {
      out += i == kPerLine / 2 ? "  " : " ";
      if (i < line.size()) {
        AppendHexByte(out, static_cast<unsigned char>(line[i]));
      } else {
        out += "  ";
      }
    }
    out += "  |";
    for (char c : line) out += c >= 0x20 && c < 0x7F ? c : '.';
    out += "|\n";
  }
  AppendOffset(out, bytes.size());
  out += '\n';
  return out;
}

std::string UpdateLine(std::uint64_t elapsedMs, std::string_view item, std::string_view bytes, bool warm) {
  std::string line = std::to_string(elapsedMs / 1000) + ".";
  const std::string millis = std::to_string(elapsedMs % 1000);
  line += std::string(3 - millis.size(), '0') + millis;
  line += " " + NameField(item) + " ";
  if (warm && bytes.empty()) {
    line += "warm";
  } else {
    line += std::to_string(bytes.size()) + " " + EscapeBytes(bytes);
  }
  return line + "\n";
}

}  // namespace core
