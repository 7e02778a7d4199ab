#include "core/ddecmd_payload.h"

#include "core/byte_display.h"

namespace core::ddecmd {
namespace {

std::string_view Terminator(FormatKind format) {
  switch (format) {
    case FormatKind::kText: return std::string_view("\0", 1);
    case FormatKind::kUnicode: return std::string_view("\0\0", 2);
    default: return {};
  }
}

}  // namespace

std::string PokeBytes(FormatKind format, std::string_view bytes, bool noTerminator) {
  std::string out(bytes);
  if (!noTerminator) out += Terminator(format);
  return out;
}

std::optional<std::string> ExecuteBytes(std::string_view command, bool noTerminator) {
  std::string out(command);
  if (!noTerminator) out += '\0';
  if (out.empty()) return std::nullopt;
  return out;
}

std::string StripTrailingZero(FormatKind format, std::string reply) {
  const std::size_t width = format == FormatKind::kUnicode ? 2 : 1;
  // A unicode reply of an odd size has no whole last character to drop.
  if (reply.size() < width || reply.size() % width != 0) return reply;
  if (reply.compare(reply.size() - width, width, std::string(width, '\0')) == 0) reply.resize(reply.size() - width);
  return reply;
}

Presentation ChoosePresentation(Output output, bool toConsole) {
  switch (output) {
    case Output::kShow: return Presentation::kShow;
    case Output::kHex: return Presentation::kHex;
    case Output::kRaw: return Presentation::kRaw;
    case Output::kAuto:
    case Output::kLines: break;
  }
  return toConsole ? Presentation::kShow : Presentation::kRaw;
}

std::string Render(Presentation presentation, std::string_view reply) {
  switch (presentation) {
    case Presentation::kShow: return EscapeBytes(reply) + "\n";
    case Presentation::kHex: return HexDump(reply);
    case Presentation::kRaw: break;
  }
  return std::string(reply);
}

}  // namespace core::ddecmd
