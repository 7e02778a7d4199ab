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

}  // namespace e2e
