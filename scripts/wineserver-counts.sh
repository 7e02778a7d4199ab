#!/usr/bin/env bash
# Counts the wineserver requests per transaction of Zumbrel, the reference
# server, Quorla's Request press and the bare client's, from the request
# trace of a wineserver of our own (wineserver -d1), in a Wine session of
# its own.  Prints the table of bench/wineserver_counts.py.
#   bash scripts/wineserver-counts.sh [--scale PERCENT] [--keep DIR]
# --scale shortens (or lengthens) every case; --keep leaves the trace and
# the driver's output in DIR.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scale=100
keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --scale) scale=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "usage: $0 [--scale PERCENT] [--keep DIR]" >&2; exit 64 ;;
  esac
done
[ -f build/win32/CMakeCache.txt ] || bash scripts/setup.sh
cmake --build build/win32 -j 6 --target wineserver_counts >/dev/null

work=$(mktemp -d /tmp/wineserver-counts.XXXXXX)
source scripts/wineserver-trace.sh
traced_wine_run "$work" build/win32/bin/wineserver_counts.exe --scale "$scale"
python3 bench/wineserver_counts.py "$work/trace" "$work/driver.txt"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  mv "$work/trace" "$work/driver.txt" "$keep/"
fi
rm -rf "$work"
