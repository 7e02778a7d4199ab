#!/usr/bin/env bash
# A monitor whose standard output nobody reads: its main thread blocks in a
# write, and still
# - DDE programs go on talking and making windows, waiting for nothing of it;
# - Ctrl+C takes its hooks away at once, although the main thread cannot
#   end yet: programs started then get no hook;
# - once the output is read again it ends with status 0.
# Every wait is bounded.
#   held_up_test.sh BIN_DIR
set -u
set -m  # background jobs keep SIGINT, as programs started from a terminal do
bin=$1
work=$(mktemp -d)
monitor= server= reader=

cleanup() {
  for pid in $monitor $server $reader; do kill -9 "$pid" 2>/dev/null; done
  exec 3>&- 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "monitor held_up_test: $*" >&2
  for f in monitor.err server.err; do echo "--- $f:" >&2; cat "$work/$f" >&2; done
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../ddecmd/wait_until.sh"
ended() { ! kill -0 "$1" 2>/dev/null; }
has() { grep -q "$2" "$work/$1"; }
probe() { [ "$(timeout 60 wine "$bin/monitor_hook_probe.exe" 2>/dev/null | tr -d '\r')" = "$1" ]; }
ddecmd() { timeout 60 wine "$bin/ddecmd.exe" "$@" < /dev/null 2>>"$work/client.err"; }

# Opened both ways and never read: the pipe fills and the monitor's writes
# block, as when its reader is stopped.
mkfifo "$work/out"
exec 3<>"$work/out"
touch "$work/monitor.err" "$work/server.err"
wine "$bin/ddecmd.exe" monitor --verbose --data 300000 < /dev/null > "$work/out" 2> "$work/monitor.err" &
monitor=$!
wait_until 90 has monitor.err '^monitor: watching' || fail "the monitor did not begin"
wait_until 30 probe hooked || fail "a program started now was not hooked"

wine "$bin/ddecmd.exe" serve Held Topic Item=start --verbose < /dev/null > /dev/null 2> "$work/server.err" &
server=$!
wait_until 60 has server.err . || fail "the server did not serve"
# One line far longer than the pipe holds.
head -c 300000 /dev/zero | tr '\0' 'a' > "$work/big.txt"
ddecmd Held Topic poke Item "@$work/big.txt" --timeout 30000 || fail "the large poke failed"
for i in 1 2 3 4 5; do
  ddecmd Held Topic poke Item "text $i" > /dev/null || fail "poke $i failed while the monitor was held up"
  [ "$(ddecmd Held Topic request Item | tr -d '\r\0')" = "text $i" ] || fail "request $i failed while held up"
done
probe hooked || fail "a window made while held up was not hooked"
ended "$monitor" && fail "the monitor ended although its output was never read"

kill -INT "$monitor"
wait_until 30 probe "not hooked" || fail "the hooks stayed after Ctrl+C while the output was held up"
ended "$monitor" && fail "the monitor ended before its output was read"

cat <&3 > /dev/null &
reader=$!
wait_until 60 ended "$monitor" || fail "the monitor did not end once its output was read"
wait "$monitor"
status=$?
monitor=
[ "$status" -eq 0 ] || fail "exit status $status after Ctrl+C, not 0"
echo "monitor held_up_test: programs went on while the monitor was held up; Ctrl+C took its hooks at once"
