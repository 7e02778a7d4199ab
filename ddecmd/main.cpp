// ddecmd: a DDE client for scripts.  The core decides (arguments, bytes,
// messages, exit statuses); this shell calls the DDEML and the console.

#include "core/ddecmd_arguments.h"
#include "core/ddecmd_help.h"
#include "core/ddecmd_monitor_arguments.h"
#include "core/ddecmd_serve_arguments.h"
#include "dde/client_data_repair.h"
#include "ddecmd/advise_watch.h"
#include "ddecmd/monitor.h"
#include "ddecmd/serve.h"
#include "ddecmd/service_list.h"
#include "ddecmd/standard_streams.h"
#include "ddecmd/stop_signal.h"
#include "ddecmd/text_codes.h"
#include "ddecmd/transaction.h"
#include "ddecmd/version.h"

namespace {

using namespace core::ddecmd;

ExitStatus Run(const std::vector<std::wstring>& wideArguments, const ddecmd::StopSignal& stop) {
  // Names go to the DDEML's ANSI entry points; the wide form stays for unicode data.
  std::vector<std::string> arguments;
  for (const std::wstring& argument : wideArguments) arguments.push_back(ddecmd::AnsiFromWide(argument));
  const ParseResult parsed = ParseArguments(arguments);
  if (!parsed.options) return ddecmd::Report({ExitStatus::kBadArguments, parsed.error});
  const Options& options = *parsed.options;
  switch (options.command) {
    case Command::kHelp:
      return ddecmd::WriteOutput(kHelpText) ? ExitStatus::kDone : ExitStatus::kDdeError;
    case Command::kVersion:
      return ddecmd::WriteOutput(ddecmd::VersionLine() + "\n") ? ExitStatus::kDone : ExitStatus::kDdeError;
    case Command::kServices:
      return ddecmd::ListServices(options, stop);
    case Command::kAdvise:
      return ddecmd::WatchAdvise(options, stop);
    default:
      return ddecmd::RunTransaction(options, wideArguments, stop);
  }
}

}  // namespace

int main() {
  // Before anything waits: without a handler of ours, Ctrl+C would end the
  // process with status 0, as if it had been done.
  ddecmd::StopSignal stop;
  const std::vector<std::wstring> wideArguments = ddecmd::WideArguments();
  // A server, without the client repair's hook: it receives no client data,
  // and the hook would cost every message it handles.
  std::vector<std::string> arguments;
  for (const std::wstring& argument : wideArguments) arguments.push_back(ddecmd::AnsiFromWide(argument));
  if (core::ddecmd::IsServeCommand(arguments)) return ddecmd::Serve(arguments, wideArguments, stop);
  if (core::ddecmd::IsMonitorCommand(arguments)) return ddecmd::Monitor(arguments, stop);
  // Under Wine, frees the data blocks its client library would keep, one
  // per reply and update: a watch may run for days.
  dde::ClientDataRepair repair;
  return static_cast<int>(Run(wideArguments, stop));
}
