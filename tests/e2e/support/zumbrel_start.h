#pragma once
// Zumbrel started for a test: it serves once its window shows minimized, as
// it starts.

#include <windows.h>

#include <string>

#include "tests/e2e/support/process.h"

namespace e2e {

// Starts the Zumbrel at `path` into `process`; its form once it shows
// minimized, or nullptr when it does not come up within the patience.
HWND StartZumbrel(Process& process, const std::string& path = BesideTests("Zumbrel.exe"));

// The same, with Wine's debug `channels` on for Zumbrel alone (the test
// sessions turn them all off) and what Wine writes to its standard error
// kept in the file at `logPath`.  Wine writes its messages to the Unix
// standard error, which a Windows program cannot redirect for its child, so
// Zumbrel is started by a Unix shell; no other Zumbrel may run meanwhile.
HWND StartZumbrelWithWineLog(Process& process, const std::string& logPath, const char* channels);

}  // namespace e2e
