#include "core/monitor_message.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace core::monitor {
namespace {

constexpr std::array<std::string_view, kKindCount> kKindNames = {
    "INITIATE", "TERMINATE", "ADVISE", "UNADVISE", "ACK", "DATA", "REQUEST", "POKE", "EXECUTE"};

// A fixed field's text up to its first zero, or all of it without one.
std::string FieldText(const char* field, std::size_t size) {
  const void* zero = std::memchr(field, '\0', size);
  return std::string(field, zero ? static_cast<const char*>(zero) - field : size);
}

AtomName NameOf(std::uint32_t atom, const char (&field)[kNameBytes], bool read) {
  AtomName name{atom, std::nullopt};
  if (read) name.text = FieldText(field, kNameBytes);
  return name;
}

}  // namespace

std::string_view KindName(Kind kind) { return kKindNames[KindIndex(kind)]; }

std::size_t KindIndex(Kind kind) { return static_cast<std::size_t>(kind) - static_cast<std::size_t>(Kind::kInitiate); }

std::optional<Message> DecodeRecord(const Record& record, const std::optional<std::string>& data,
                                    std::uint32_t dataLimit) {
  if (record.message < static_cast<std::uint32_t>(Kind::kInitiate) ||
      record.message > static_cast<std::uint32_t>(Kind::kExecute))
    return std::nullopt;
  if (record.origin != static_cast<std::uint32_t>(Origin::kPosted) &&
      record.origin != static_cast<std::uint32_t>(Origin::kSent))
    return std::nullopt;
  if (record.storedSize > record.wholeSize || record.storedSize > dataLimit) return std::nullopt;
  Message message;
  message.ticks = record.ticks;
  message.origin = static_cast<Origin>(record.origin);
  message.kind = static_cast<Kind>(record.message);
  message.receiverWindow = record.receiverWindow;
  message.senderWindow = record.senderWindow;
  message.receiverPid = record.receiverPid;
  message.senderPid = record.senderPid;
  message.receiverProgram = FieldText(record.receiverProgram, kProgramBytes);
  message.first = NameOf(record.firstAtom, record.firstName, (record.recordFlags & kFirstNameRead) != 0);
  message.second = NameOf(record.secondAtom, record.secondName, (record.recordFlags & kSecondNameRead) != 0);
  message.rawValue = record.rawValue;
  message.hasOptions = (record.recordFlags & kHasOptions) != 0;
  message.format = record.format;
  message.flags = record.flags;
  message.hasData = (record.recordFlags & kHasData) != 0;
  message.wholeSize = record.wholeSize;
  message.crc32 = record.crc32;
  const bool wanted = record.storedSize < std::min(record.wholeSize, dataLimit);
  const bool intact = data && data->size() == record.storedSize;
  message.dataLost = (record.recordFlags & (kDataDropped | kDataUnreadable)) != 0 || wanted || !intact;
  if (intact) message.bytes = *data;
  return message;
}

}  // namespace core::monitor
