#pragma once
// Standard input, output and error as Win32 handles: bytes pass as they are
// (no C runtime text mode turning "\n" into "\r\n" or stopping at 0x1A).

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/ddecmd_outcome.h"

namespace ddecmd {

// True when standard output is a console, where raw bytes would pass
// through its code page.
bool OutputIsConsole();

// Every byte written to `handle` (in pieces WriteFile's count takes), or false.
bool WriteAll(HANDLE handle, std::string_view bytes);
// Every byte written, or false.
bool WriteOutput(std::string_view bytes);
// One line on standard error; failures there have nowhere to go.
void WriteError(std::string_view line);
// Says why on standard error, when there is something to say, and hands
// the status back.
core::ddecmd::ExitStatus Report(const core::ddecmd::Outcome& outcome);

// Everything up to the end of standard input; nothing when it cannot be read.
std::optional<std::string> ReadStandardInput();
// Every byte of a file; nothing when it cannot be read, with the reason in `why`.
std::optional<std::string> ReadWholeFile(const std::wstring& path, std::string& why);

}  // namespace ddecmd
