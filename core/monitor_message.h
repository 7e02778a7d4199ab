#pragma once
// A ring record decoded into what the monitor shows, trusting none of it:
// a record another process wrote is checked field by field, and one that
// does not hold together is refused whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/monitor_layout.h"

namespace core::monitor {

// The DDE messages, WM_DDE_INITIATE (0x3E0) to WM_DDE_EXECUTE (0x3E8).
enum class Kind : std::uint32_t {
  kInitiate = 0x3E0, kTerminate, kAdvise, kUnadvise, kAck, kData, kRequest, kPoke, kExecute,
};
inline constexpr std::size_t kKindCount = 9;
std::string_view KindName(Kind kind);  // "INITIATE", "ACK", ...
std::size_t KindIndex(Kind kind);      // 0 .. kKindCount-1

// A name taken from an atom in the hook: its text, or only its number
// when the atom was gone by then (or there was none).
struct AtomName {
  std::uint32_t atom = 0;
  std::optional<std::string> text;
};

struct Message {
  std::uint64_t ticks = 0;
  Origin origin = Origin::kPosted;
  Kind kind = Kind::kInitiate;
  std::uint64_t receiverWindow = 0;
  std::uint64_t senderWindow = 0;
  std::uint32_t receiverPid = 0;
  std::uint32_t senderPid = 0;
  std::string receiverProgram;
  AtomName first;   // the item; INITIATE and its ACK: the application
  AtomName second;  // INITIATE and its ACK: the topic
  std::uint64_t rawValue = 0;  // an ACK's second value when it names no atom
  bool hasOptions = false;     // format and flags are the block's
  std::uint32_t format = 0;
  std::uint32_t flags = 0;
  bool hasData = false;
  std::uint32_t wholeSize = 0;
  std::uint32_t crc32 = 0;
  std::string bytes;  // the first of them, as many as the monitor keeps
  bool dataLost = false;  // the hook had no room for them, could not read them, or they were overwritten
};

// `data`: the record's stored bytes as copied from the ring, none when
// they were no longer intact.  `dataLimit`: the ring's --data.
std::optional<Message> DecodeRecord(const Record& record, const std::optional<std::string>& data,
                                    std::uint32_t dataLimit);

// An ACK that answers INITIATE (sent, carrying application and topic)
// rather than a posted message.
inline bool IsInitiateAck(const Message& message) {
  return message.kind == Kind::kAck && message.origin == Origin::kSent;
}

// Whether the message names an item (its first atom): every posted kind
// but TERMINATE and EXECUTE, and an ACK only when its second value was an
// atom (not an execute's command handle).
inline bool NamesItem(const Message& message) {
  switch (message.kind) {
    case Kind::kInitiate:
    case Kind::kTerminate:
    case Kind::kExecute: return false;
    case Kind::kAck: return !IsInitiateAck(message) && message.first.atom != 0;
    default: return true;
  }
}

}  // namespace core::monitor
