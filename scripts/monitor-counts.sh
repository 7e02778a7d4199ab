#!/usr/bin/env bash
# Counts the wineserver requests per request transaction between a client
# and Zumbrel, per process (the client, Zumbrel, the monitor, the rest),
# with no monitor, with a targeted monitor recording nothing and with one
# recording to a file, from the request trace of a wineserver of our own
# (wineserver -d1), in a Wine session of its own.  Prints the table of
# bench/monitor_counts.py.
#   bash scripts/monitor-counts.sh [--requests N] [--keep DIR]
# --keep leaves the trace and the driver's output in DIR.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
requests=2000
keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --requests) requests=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "usage: $0 [--requests N] [--keep DIR]" >&2; exit 64 ;;
  esac
done
[ -f build/win32/CMakeCache.txt ] || bash scripts/setup.sh
cmake --build build/win32 -j 6 --target monitor_counts >/dev/null

work=$(mktemp -d /tmp/monitor-counts.XXXXXX)
source scripts/wineserver-trace.sh
traced_wine_run "$work" build/win32/bin/monitor_counts.exe --requests "$requests"
cat "$work/driver.txt" | grep '^note' || true
python3 bench/monitor_counts.py "$work/trace" "$work/driver.txt"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  mv "$work/trace" "$work/driver.txt" "$keep/"
fi
rm -rf "$work"
