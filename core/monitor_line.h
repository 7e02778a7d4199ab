#pragma once
// One line per DDE message, fields split at blanks (names escaped as
// --show escapes bytes, blanks as \x20):
//   TIME ORIGIN KIND FROM -> TO [#CONVERSATION] [FIELD=VALUE...]
//   1.250 posted POKE ddecmd.exe:52:0x2005c -> Zumbrel.exe:48:0x10052 #2
//     item=MyPoke format=CF_TEXT flags=fRelease size=6 crc=d6efd93e data=hello\0
// (one line).  TIME is seconds since the monitor began; FROM and TO are
// PROGRAM:PID:WINDOW; TO is "*" for an INITIATE, which is one line for
// every window it reached that the hooks watch (reached=N: in targeted
// mode the windows of threads that take part in DDE, in global mode
// all).  An item whose atom was deleted
// before the hook read it shows as deleted-atom:0xNNNN.  Data shows as
// size (the whole message's), crc (CRC-32 of all of it) and the first
// bytes kept; shown=N says how many when that is fewer than size, and
// data-lost that the ring had no room for them.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/monitor_message.h"

namespace core::monitor {

struct LineContext {
  std::uint64_t elapsedMs = 0;
  std::string senderProgram;
  std::uint32_t conversation = 0;  // 0: none (an INITIATE)
  std::uint32_t reached = 0;       // INITIATE: the windows it reached
  std::string formatName;          // a registered format's name, if known
  bool hex = false;                // the bytes as a hex dump below the line
};

std::string MessageLine(const Message& message, const LineContext& context);

// "CF_TEXT" and the other predefined formats, the registered name given,
// or the number.
std::string FormatName(std::uint32_t format, std::string_view registeredName);

// The flags a message's kind defines, joined by "|"; "-" for none.
std::string FlagNames(Kind kind, std::uint32_t flags);

}  // namespace core::monitor
