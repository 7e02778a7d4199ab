#!/usr/bin/env bash
# Sets everything up and runs every test: the native core tests (with
# sanitizers) and the end-to-end tests of the real programs under Wine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$root/scripts/setup.sh"
# The release archive, for its test: not part of the default build.
cmake --build "$root/build/win32" --target package >/dev/null

echo "== core tests (native, sanitizers) =="
ctest --test-dir "$root/build/native" --output-on-failure -j "$(nproc)"

echo "== fuzz runs of the core (fixed seed and count) =="
ctest --test-dir "$root/build/fuzz" --output-on-failure -j "$(nproc)"

echo "== end-to-end tests (Win32 under Wine) =="
source "$root/scripts/wine-session.sh"
wine_session_start "" own-display   # a fresh prefix and display of its own
# Wine closes a desktop a second after its last program has gone, and a new
# one can take many seconds to start: a hidden keeper holds it for the run.
wine "$root/build/win32/bin/desktop_keeper.exe" >/dev/null 2>&1 &
ctest --test-dir "$root/build/win32" --output-on-failure --timeout 300
