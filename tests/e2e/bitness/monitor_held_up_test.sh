#!/usr/bin/env bash
# The 32-bit ddecmd monitor, as it ships, in a 64-bit prefix of its own,
# its standard output a pipe nobody reads: its main thread blocks in a
# write, and Ctrl+C still ends its 64-bit helper (and with it the 64-bit
# hooks) and takes its own hooks away at once, before the main thread can
# end; once the output is read again it ends with status 0.  Every wait
# is bounded.
#   monitor_held_up_test.sh BIN32 BIN64
set -uo pipefail
set -m  # background jobs keep SIGINT, as programs started from a terminal do
bin32=$1 bin64=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
version=$(sed -n 's/^project(DdePair VERSION \([0-9.]*\).*/\1/p' "$here/../../../CMakeLists.txt")
helper=ddemonitor64-helper-$version.exe

source "$here/bitness_session.sh" "$bin32/ddecmd.exe" "$bin32/desktop_keeper.exe" "$bin32/monitor_hook_probe.exe" \
       "$bin32/ddemonitor32-$version.dll" "$bin64/ddemonitor64-$version.dll" "$bin64/$helper"
work=$(mktemp -d /tmp/monitor-held.XXXXXX)
monitor= server= reader=
cleanup() {
  for p in $monitor $server $reader; do kill -9 "$p" 2>/dev/null; done
  exec 3>&- 2>/dev/null
  _session_end
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "monitor_held_up_test: $*"
  for f in monitor.err server.err; do echo "--- $f:"; cat "$work/$f" 2>/dev/null; done
  exit 1
}
ended() { ! kill -0 "$1" 2>/dev/null; }
has() { grep -q "$2" "$work/$1"; }
helper_runs() { pgrep -f "${work##*/}.*$helper" >/dev/null; }
helper_gone() { ! helper_runs; }
probe() { [ "$(timeout 60 wine "$bin32/monitor_hook_probe.exe" 2>/dev/null | tr -d '\r')" = "$1" ]; }

mkdir "$work/shipped"
cp "$bin32/ddecmd.exe" "$bin32/ddemonitor32-$version.dll" "$bin64/ddemonitor64-$version.dll" "$bin64/$helper" \
   "$work/shipped/"
# Opened both ways and never read: the pipe fills and the monitor's
# writes block.
mkfifo "$work/out"
exec 3<>"$work/out"
wine "$work/shipped/ddecmd.exe" monitor --verbose --data 300000 </dev/null >"$work/out" 2>"$work/monitor.err" &
monitor=$!
wait_until 90 has monitor.err '^monitor: watching' || fail "the monitor did not begin"
helper_runs || fail "no 64-bit helper runs beside the monitor"
wait_until 30 probe hooked || fail "a 32-bit program started now was not hooked"

wine "$bin32/ddecmd.exe" serve Held Topic Item=start --verbose </dev/null >/dev/null 2>"$work/server.err" &
server=$!
wait_until 60 has server.err . || fail "the server did not serve"
head -c 300000 /dev/zero | tr '\0' 'a' >"$work/big.txt"
timeout 60 wine "$bin32/ddecmd.exe" Held Topic poke Item "@$work/big.txt" --timeout 30000 </dev/null >/dev/null ||
  fail "the large poke failed"
timeout 60 wine "$bin32/ddecmd.exe" Held Topic poke Item small </dev/null >/dev/null ||
  fail "a poke failed while the monitor was held up"
ended "$monitor" && fail "the monitor ended although its output was never read"

kill -INT "$monitor"
wait_until 30 helper_gone || fail "the helper stayed after Ctrl+C while the output was held up"
wait_until 30 probe "not hooked" || fail "the hooks stayed after Ctrl+C while the output was held up"
ended "$monitor" && fail "the monitor ended before its output was read"

cat <&3 >/dev/null &
reader=$!
wait_until 60 ended "$monitor" || fail "the monitor did not end once its output was read"
wait "$monitor"
status=$?
monitor=
[ "$status" -eq 0 ] || fail "exit status $status after Ctrl+C, not 0"
echo "monitor_held_up_test: Ctrl+C ended the helper and the hooks while the monitor was held up"
