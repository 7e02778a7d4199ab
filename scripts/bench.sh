#!/usr/bin/env bash
# Builds the Win32 tree and runs the DDE benchmark in a Wine session of its
# own.  Arguments go to dde_bench: --quick, --csv PATH, --sections 1,3,...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
[ -f build/win32/CMakeCache.txt ] || bash scripts/setup.sh
cmake --build build/win32 -j "$(nproc)" --target dde_bench >/dev/null
source scripts/wine-session.sh
wine_session_start "" own-display
wine build/win32/bin/dde_bench.exe "$@"
