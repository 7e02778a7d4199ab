#include "core/ddecmd_outcome.h"

#include <array>
#include <cstdio>

#include "core/byte_display.h"

namespace core::ddecmd {
namespace {

constexpr std::array<std::string_view, kErrorLast - kErrorFirst + 1> kErrorNames = {
    "DMLERR_ADVACKTIMEOUT",  "DMLERR_BUSY",           "DMLERR_DATAACKTIMEOUT", "DMLERR_DLL_NOT_INITIALIZED",
    "DMLERR_DLL_USAGE",      "DMLERR_EXECACKTIMEOUT", "DMLERR_INVALIDPARAMETER", "DMLERR_LOW_MEMORY",
    "DMLERR_MEMORY_ERROR",   "DMLERR_NOTPROCESSED",   "DMLERR_NO_CONV_ESTABLISHED", "DMLERR_POKEACKTIMEOUT",
    "DMLERR_POSTMSG_FAILED", "DMLERR_REENTRANCY",     "DMLERR_SERVER_DIED",    "DMLERR_SYS_ERROR",
    "DMLERR_UNADVACKTIMEOUT", "DMLERR_UNFOUND_QUEUE_ID",
};

// What a failed transaction's last error means to a script.
enum class Meaning { kRefused, kTimedOut, kBusy, kGone, kOther };

Meaning MeaningOf(std::uint32_t error) {
  switch (error) {
    case kErrorNotProcessed: return Meaning::kRefused;
    case kErrorBusy: return Meaning::kBusy;
    case kErrorFirst:  // DMLERR_ADVACKTIMEOUT
    case kErrorDataAckTimeout:
    case kErrorExecAckTimeout:
    case kErrorPokeAckTimeout:
    case 0x4010:  // DMLERR_UNADVACKTIMEOUT
      return Meaning::kTimedOut;
    case kErrorNoConversation:
    case kErrorServerDied:
      return Meaning::kGone;
    default: return Meaning::kOther;
  }
}

std::string InBrackets(std::string_view code) { return " (" + std::string(code) + ")"; }

}  // namespace

std::string Asked(Transaction kind, std::string_view item) {
  const std::string name = ShowName(item);
  switch (kind) {
    case Transaction::kRequest: return "the request of " + name;
    case Transaction::kPoke: return "the poke of " + name;
    case Transaction::kExecute: return "the execute";
    case Transaction::kAdviseStart: return "the advise loop on " + name;
  }
  return {};
}

std::string FormatLabel(FormatKind kind, std::string_view name, std::uint32_t number) {
  const std::string in = " (" + std::to_string(number) + ")";
  switch (kind) {
    case FormatKind::kText: return "CF_TEXT" + in;
    case FormatKind::kUnicode: return "CF_UNICODETEXT" + in;
    case FormatKind::kName: return ShowName(name) + in;
    case FormatKind::kNumber: break;
  }
  return "format " + std::to_string(number);
}

std::string VerboseLine(std::string_view asked, std::string_view format, std::size_t bytes, std::uint32_t ms) {
  return std::string(asked) + " in " + std::string(format) + ": " + std::to_string(bytes) + " bytes in " +
         std::to_string(ms) + " ms";
}

std::string ErrorName(std::uint32_t error) {
  if (error >= kErrorFirst && error <= kErrorLast) return std::string(kErrorNames[error - kErrorFirst]);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(error));
  return hex;
}

Outcome JudgeTransaction(const TransactionFacts& facts) {
  const bool needsAck = facts.kind == Transaction::kPoke || facts.kind == Transaction::kExecute;
  const bool acknowledged = (facts.resultWord & kFlagAck) != 0;
  if (facts.returned && (!needsAck || acknowledged)) return {};

  const std::string server = ShowName(facts.service);
  const std::string asked = Asked(facts.kind, facts.item);
  if ((facts.resultWord & kFlagBusy) != 0) {
    return {ExitStatus::kBusy, server + " is busy and did not take " + asked + InBrackets("DDE_FBUSY")};
  }
  if (facts.returned) return {ExitStatus::kRefused, server + " refused " + asked};

  const std::string code = facts.lastError == kErrorNone ? "no DDEML error given" : ErrorName(facts.lastError);
  switch (MeaningOf(facts.lastError)) {
    case Meaning::kRefused:
      return {ExitStatus::kRefused, server + " refused " + asked + InBrackets(code)};
    case Meaning::kBusy:
      return {ExitStatus::kBusy, server + " is busy and did not take " + asked + InBrackets(code)};
    case Meaning::kTimedOut:
      return {ExitStatus::kTimedOut,
              "no reply within " + std::to_string(facts.timeoutMs) + " ms to " + asked + InBrackets(code)};
    case Meaning::kGone:
      return {ExitStatus::kNoConversation, server + " went away before it answered " + asked + InBrackets(code)};
    case Meaning::kOther:
      break;
  }
  return {ExitStatus::kDdeError, asked + " failed" + InBrackets(code)};
}

std::string LoopRunsLine(std::string_view item, std::string_view format) {
  return Asked(Transaction::kAdviseStart, item) + " in " + std::string(format) + " runs";
}

Outcome FormatNotRegistered(std::string_view name) {
  return {ExitStatus::kBadArguments, "cannot register the clipboard format " + ShowName(name)};
}

Outcome NotInitialized(std::uint32_t error) {
  return {ExitStatus::kDdeError, "the DDEML did not initialize" + InBrackets(ErrorName(error))};
}

Outcome JudgeConnect(std::string_view service, std::string_view topic, std::uint32_t lastError) {
  const std::string pair = ShowPair(service, topic);
  if (lastError == kErrorNone || lastError == kErrorNoConversation) {
    return {ExitStatus::kNoConversation, "no server answers " + pair + InBrackets(ErrorName(kErrorNoConversation))};
  }
  return {ExitStatus::kDdeError, "could not connect to " + pair + InBrackets(ErrorName(lastError))};
}

std::string WaitingLine(std::string_view asked, std::uint32_t waitMs) {
  return "no server answers " + std::string(asked) + " yet; waiting up to " + std::to_string(waitMs) + " ms";
}

Outcome ServerWentAway(std::string_view service, std::string_view topic) {
  return {ExitStatus::kNoConversation,
          "the conversation with " + ShowPair(service, topic) + " ended: the server went away"};
}

Outcome Interrupted(std::string_view what) { return {ExitStatus::kInterrupted, "interrupted " + std::string(what)}; }

std::string ErrorLine(std::string_view message) { return "ddecmd: " + std::string(message) + "\n"; }

}  // namespace core::ddecmd
