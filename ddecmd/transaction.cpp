#include "ddecmd/transaction.h"

#include "core/byte_display.h"
#include "core/ddecmd_payload.h"
#include "dde/client_data_repair.h"
#include "dde/data.h"
#include "dde/request_ack.h"
#include "dde/string_handle.h"
#include "ddecmd/connect.h"
#include "ddecmd/data_source.h"
#include "ddecmd/reply_text.h"
#include "ddecmd/standard_streams.h"
#include "ddecmd/stop_signal.h"
#include "ddecmd/text_codes.h"

namespace ddecmd {
namespace {

using namespace core::ddecmd;

struct Outgoing {
  std::string bytes;
  Outcome failure;
};

// What goes out, read and framed before any conversation is opened.
Outgoing PrepareOutgoing(const Options& options, const std::vector<std::wstring>& wideArguments) {
  if (options.command == Command::kRequest) return {};
  const bool unicode = options.command == Command::kPoke && options.format.kind == FormatKind::kUnicode;
  std::string why;
  const std::optional<std::string> data = ReadData(options.data, unicode, wideArguments, why);
  if (!data) return {{}, {ExitStatus::kBadArguments, why}};
  if (options.command == Command::kPoke) return {PokeBytes(options.format.kind, *data, options.noTerminator), {}};
  std::optional<std::string> command = ExecuteBytes(*data, options.noTerminator);
  if (!command) return {{}, {ExitStatus::kBadArguments, "an empty command without its terminator has no byte to send"}};
  return {std::move(*command), {}};
}

// A request's reply as it goes to standard output.
Outcome WriteReply(const Options& options, std::string reply) {
  bool notText = false;
  reply = AsReceived(options, std::move(reply), notText);
  if (notText) WriteError(ErrorLine("the unicode reply has an odd number of bytes; written as it came"));
  const Presentation presentation = ChoosePresentation(options.output, OutputIsConsole());
  if (!WriteOutput(Render(presentation, reply))) return {ExitStatus::kDdeError, "cannot write the reply to standard output"};
  return {};
}

Transaction KindOf(Command command) {
  switch (command) {
    case Command::kPoke: return Transaction::kPoke;
    case Command::kExecute: return Transaction::kExecute;
    default: return Transaction::kRequest;
  }
}

UINT TypeOf(Command command) {
  switch (command) {
    case Command::kPoke: return XTYP_POKE;
    case Command::kExecute: return XTYP_EXECUTE;
    default: return XTYP_REQUEST;
  }
}

}  // namespace

ExitStatus RunTransaction(const Options& options, const std::vector<std::wstring>& wideArguments,
                          const StopSignal& stop) {
  Outgoing outgoing = PrepareOutgoing(options, wideArguments);
  if (outgoing.failure.status != ExitStatus::kDone) return Report(outgoing.failure);

  const bool execute = options.command == Command::kExecute;
  const UINT format = execute ? 0 : ClipboardFormat(options.format);
  if (!execute && format == 0) {
    return Report(FormatNotRegistered(options.format.name));
  }

  Instance instance;
  if (instance.get() == 0) {
    return Report(NotInitialized(instance.error()));
  }
  Connection connection = Connect(instance.get(), options, stop.event());
  if (!connection.conversation) return Report(connection.failure);
  const Transaction kind = KindOf(options.command);
  const std::string item = execute ? std::string() : options.items.front();
  if (stop.Raised()) return Report(Interrupted("before " + Asked(kind, item) + " was sent"));

  dde::StringHandle itemName;
  if (!execute) itemName = dde::StringHandle(instance.get(), item.c_str());
  // The DDEML only reads the bytes; its prototype is not const.
  auto* bytes = outgoing.bytes.empty() ? nullptr : reinterpret_cast<LPBYTE>(outgoing.bytes.data());
  DWORD resultWord = 0;
  const DWORD start = GetTickCount();
  dde::DataHandle reply;
  HDDEDATA answer = dde::ClientTransaction(bytes, static_cast<DWORD>(outgoing.bytes.size()), connection.conversation.get(),
                                         itemName.get(), format, TypeOf(options.command), options.timeoutMs, &resultWord);
  const UINT lastError = answer == nullptr ? DdeGetLastError(instance.get()) : DMLERR_NO_ERROR;
  if (options.command == Command::kRequest) reply = dde::DataHandle(answer);

  const Outcome judged = JudgeTransaction(
      {kind, options.service, item, answer != nullptr, lastError, resultWord, options.timeoutMs});
  // The DDEML's wait cannot be cut short: a stop asked for meanwhile is
  // reported once it returns, unless the transaction was done.
  // Ending the conversation would wait for a server that did not answer
  // (up to 10 s under Wine): it is left to the end of the process.
  if (judged.status != ExitStatus::kDone && stop.Raised()) {
    connection.conversation.release();
    instance.Abandon();
    return Report(Interrupted("during " + Asked(kind, item) + ": " + judged.message));
  }
  if (judged.status != ExitStatus::kDone) return Report(judged);

  std::string received;
  if (reply) {
    received = dde::GetData(reply.get());
    reply.reset();
    // Done: a stop here only cuts this wait short.
    dde::AwaitRequestAck(connection.conversation.get(), dde::kRequestAckDeadlineMs, stop.event());
  }
  const DWORD elapsed = GetTickCount() - start;
  if (options.verbose) {
    const std::string label = execute ? std::string("command text") : FormatLabel(options.format.kind, options.format.name, format);
    const std::size_t size = options.command == Command::kRequest ? received.size() : outgoing.bytes.size();
    WriteError(ErrorLine(VerboseLine(Asked(kind, item), label, size, elapsed)));
  }
  if (options.command != Command::kRequest) return ExitStatus::kDone;
  return Report(WriteReply(options, std::move(received)));
}

}  // namespace ddecmd
