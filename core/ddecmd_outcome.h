#pragma once
// What ddecmd says and how it exits once the DDEML has answered: one line
// for standard error and a status a script can tell apart.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ddecmd_arguments.h"

namespace core::ddecmd {

enum class ExitStatus : int {
  kDone = 0,
  kRefused = 1,         // the server refused or did not process it
  kNoConversation = 2,  // no server answers, or it went away
  kTimedOut = 3,
  kBusy = 4,
  kDdeError = 5,        // any other failure of the DDEML or of the output
  kBadArguments = 64,
  kInterrupted = 130,   // Ctrl+C, Ctrl+Break or the console closing, before it was done
};

// The DDEML's published values, without windows.h.
inline constexpr std::uint32_t kFlagAck = 0x8000;   // DDE_FACK
inline constexpr std::uint32_t kFlagBusy = 0x4000;  // DDE_FBUSY
inline constexpr std::uint32_t kErrorNone = 0;
inline constexpr std::uint32_t kErrorFirst = 0x4000;  // DMLERR_ADVACKTIMEOUT
inline constexpr std::uint32_t kErrorBusy = 0x4001;
inline constexpr std::uint32_t kErrorDataAckTimeout = 0x4002;
inline constexpr std::uint32_t kErrorExecAckTimeout = 0x4005;
inline constexpr std::uint32_t kErrorNotProcessed = 0x4009;
inline constexpr std::uint32_t kErrorNoConversation = 0x400A;
inline constexpr std::uint32_t kErrorPokeAckTimeout = 0x400B;
inline constexpr std::uint32_t kErrorServerDied = 0x400E;
inline constexpr std::uint32_t kErrorLast = 0x4011;  // DMLERR_UNFOUND_QUEUE_ID

// "DMLERR_NOTPROCESSED" and the like; a hex number for a value it does not know.
std::string ErrorName(std::uint32_t error);

struct Outcome {
  ExitStatus status = ExitStatus::kDone;
  std::string message;  // empty when done
};

enum class Transaction { kRequest, kPoke, kExecute, kAdviseStart };

// Everything the DDEML answered to one synchronous transaction.
struct TransactionFacts {
  Transaction kind = Transaction::kRequest;
  std::string_view service;
  std::string_view item;       // none for an execute
  bool returned = false;       // DdeClientTransaction's result was not 0
  std::uint32_t lastError = kErrorNone;
  std::uint32_t resultWord = 0;
  std::uint32_t timeoutMs = 0;
};

// A poke or execute counts as taken only with DDE_FACK in its result word,
// since Wine returns success for a refused one.  DDE_FBUSY means busy, also
// when the DDEML reports no DMLERR_BUSY (Wine never does).
Outcome JudgeTransaction(const TransactionFacts& facts);

// "the poke of MyPoke", "the execute" and the like.
std::string Asked(Transaction kind, std::string_view item);

// "CF_TEXT (1)", "CF_UNICODETEXT (13)", "format 49153", "Rich Text Format (49153)".
std::string FormatLabel(FormatKind kind, std::string_view name, std::uint32_t number);

// --verbose: what was asked, in which format, how many bytes came or went
// and how long it took.
std::string VerboseLine(std::string_view asked, std::string_view format, std::size_t bytes, std::uint32_t ms);

// --verbose, once an advise loop runs: "the advise loop on MyAdvise in
// CF_TEXT (1) runs".
std::string LoopRunsLine(std::string_view item, std::string_view format);

// RegisterClipboardFormat refused the name of --format.
Outcome FormatNotRegistered(std::string_view name);

// DdeInitializeA failed.
Outcome NotInitialized(std::uint32_t error);

// A DdeConnect that gave no conversation.
Outcome JudgeConnect(std::string_view service, std::string_view topic, std::uint32_t lastError);

// --verbose, when --wait begins to retry: "no server answers MyServer|MyTopic
// yet; waiting up to 30000 ms".  `asked` is shown as it is given.
std::string WaitingLine(std::string_view asked, std::uint32_t waitMs);

// The conversation of an advise loop ended while it was watched.
Outcome ServerWentAway(std::string_view service, std::string_view topic);

// A stop asked for (Ctrl+C and the like) ended `what` before it was done:
// "interrupted while waiting for MyServer|MyTopic".
Outcome Interrupted(std::string_view what);

// A line of standard error: "ddecmd: " and the message.
std::string ErrorLine(std::string_view message);

}  // namespace core::ddecmd
