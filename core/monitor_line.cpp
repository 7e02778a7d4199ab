#include "core/monitor_line.h"

#include <array>
#include <cstdio>

#include "core/byte_display.h"

namespace core::monitor {
namespace {

constexpr std::array<std::string_view, 18> kPredefinedFormats = {
    "",           "CF_TEXT",    "CF_BITMAP", "CF_METAFILEPICT", "CF_SYLK",        "CF_DIF",
    "CF_TIFF",    "CF_OEMTEXT", "CF_DIB",    "CF_PALETTE",      "CF_PENDATA",     "CF_RIFF",
    "CF_WAVE",    "CF_UNICODETEXT", "CF_ENHMETAFILE", "CF_HDROP", "CF_LOCALE",   "CF_DIBV5"};

struct FlagName {
  Kind kind;
  std::uint32_t bit;
  std::string_view name;
};

// The flag words of DDEACK, DDEADVISE, DDEDATA and DDEPOKE.
constexpr std::array<FlagName, 8> kFlagNames = {{
    {Kind::kAck, 0x8000, "fAck"},
    {Kind::kAck, 0x4000, "fBusy"},
    {Kind::kAdvise, 0x4000, "fDeferUpd"},
    {Kind::kAdvise, 0x8000, "fAckReq"},
    {Kind::kData, 0x1000, "fResponse"},
    {Kind::kData, 0x2000, "fRelease"},
    {Kind::kData, 0x8000, "fAckReq"},
    {Kind::kPoke, 0x2000, "fRelease"},
}};

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

std::string Party(std::string_view program, std::uint32_t pid, std::uint64_t window) {
  return (program.empty() ? std::string("?") : NameField(program)) + ":" + std::to_string(pid) + ":" + Hex(window);
}

std::string Seconds(std::uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof(text), "%llu.%03u", static_cast<unsigned long long>(ms / 1000),
                static_cast<unsigned>(ms % 1000));
  return text;
}

std::string NameValue(const AtomName& name) {
  if (name.text) return NameField(*name.text);
  return "deleted-atom:" + Hex(name.atom);
}

void AddField(std::string& line, std::string_view key, const std::string& value) {
  line += ' ';
  line += key;
  line += '=';
  line += value;
}


bool HasFormat(const Message& message) {
  return message.kind == Kind::kRequest || message.kind == Kind::kUnadvise || message.hasOptions;
}

}  // namespace

std::string FormatName(std::uint32_t format, std::string_view registeredName) {
  if (format > 0 && format < kPredefinedFormats.size()) return std::string(kPredefinedFormats[format]);
  if (!registeredName.empty()) return NameField(registeredName);
  return std::to_string(format);
}

std::string FlagNames(Kind kind, std::uint32_t flags) {
  std::string names;
  for (const FlagName& flag : kFlagNames) {
    if (flag.kind != kind || (flags & flag.bit) == 0) continue;
    if (!names.empty()) names += '|';
    names += flag.name;
  }
  return names.empty() ? "-" : names;
}

std::string MessageLine(const Message& message, const LineContext& context) {
  std::string line = Seconds(context.elapsedMs);
  line += message.origin == Origin::kSent ? " sent " : " posted ";
  line += KindName(message.kind);
  line += ' ' + Party(context.senderProgram, message.senderPid, message.senderWindow) + " -> ";
  line += message.kind == Kind::kInitiate ? std::string("*")
                                          : Party(message.receiverProgram, message.receiverPid, message.receiverWindow);
  if (context.conversation != 0) line += " #" + std::to_string(context.conversation);
  if (message.kind == Kind::kInitiate || IsInitiateAck(message)) {
    AddField(line, "app", message.first.atom == 0 ? "*" : NameValue(message.first));
    AddField(line, "topic", message.second.atom == 0 ? "*" : NameValue(message.second));
    if (message.kind == Kind::kInitiate) AddField(line, "reached", std::to_string(context.reached));
    return line;
  }
  if (NamesItem(message)) AddField(line, "item", NameValue(message.first));
  if (HasFormat(message)) {
    const bool anyFormat = message.kind == Kind::kUnadvise && message.format == 0;
    AddField(line, "format", anyFormat ? std::string("any") : FormatName(message.format, context.formatName));
  }
  if (message.kind == Kind::kAck || message.hasOptions) {
    AddField(line, "flags", FlagNames(message.kind, message.flags));
    if (message.kind == Kind::kAck && (message.flags & 0xFF) != 0) AddField(line, "code", Hex(message.flags & 0xFF));
  }
  if (!message.hasData) return line;
  AddField(line, "size", std::to_string(message.wholeSize));
  char crc[16];
  std::snprintf(crc, sizeof(crc), "%08x", static_cast<unsigned>(message.crc32));
  AddField(line, "crc", crc);
  if (message.dataLost) return line + " data-lost";
  if (message.bytes.size() < message.wholeSize) AddField(line, "shown", std::to_string(message.bytes.size()));
  if (context.hex) {
    std::string dump = HexDump(message.bytes);
    if (!dump.empty() && dump.back() == '\n') dump.pop_back();
    return line + "\n" + dump;
  }
  AddField(line, "data", EscapeBytes(message.bytes));
  return line;
}

}  // namespace core::monitor
