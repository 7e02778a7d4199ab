#!/usr/bin/env bash
# What the 32-bit targeted ddecmd monitor costs a 64-bit program that does
# no DDE, in a 64-bit Wine session of its own: bench/bitness/monitor64_bench
# RUNS times (default 3) against the monitor as it ships (its 64-bit
# helper and DLL beside it) and against the 32-bit monitor alone (its
# window-creation hook only).  Prints the figures; judges nothing.
#   bash scripts/bench-monitor64.sh [--runs N] [--quick]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
runs=3
quick=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --quick) quick=(--quick); shift ;;
    *) echo "usage: $0 [--runs N] [--quick]" >&2; exit 64 ;;
  esac
done
[ -f build/win32/CMakeCache.txt ] && [ -f build/win64/CMakeCache.txt ] || bash scripts/setup.sh
cmake --build build/win64 -j 6 --target monitor64_bench ddemonitor ddemonitor64_helper >/dev/null
cmake --build build/win32 -j 6 --target ddecmd ddemonitor desktop_keeper >/dev/null
version=$(sed -n 's/^project(DdePair VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

work=$(mktemp -d /tmp/bench-monitor64.XXXXXX)
mkdir "$work/shipped" "$work/32bit-only"
cp build/win32/bin/ddecmd.exe "build/win32/bin/ddemonitor32-$version.dll" "$work/32bit-only/"
cp build/win32/bin/ddecmd.exe "build/win32/bin/ddemonitor32-$version.dll" "build/win64/bin/ddemonitor64-$version.dll" \
   "build/win64/bin/ddemonitor64-helper-$version.exe" "$work/shipped/"
mkdir -p build/bench

source scripts/wine-session.sh
trap '_session_end; rm -rf "$work"' EXIT
wine_session_start "" own-display win64
wine build/win32/bin/desktop_keeper.exe >/dev/null 2>&1 &
for run in $(seq "$runs"); do
  for kind in shipped 32bit-only; do
    echo "== run $run, $kind =="
    /usr/lib/wine/wine64 build/win64/bin/monitor64_bench.exe "${quick[@]}" \
      --monitor "$(winepath -w "$work/$kind/ddecmd.exe" 2>/dev/null)" \
      --label "32-bit monitor, $kind" --csv "build/bench/monitor64_bench-$kind-$run.csv" 2>/dev/null
  done
done
