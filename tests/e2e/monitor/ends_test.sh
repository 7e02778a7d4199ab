#!/usr/bin/env bash
# Every way a monitor ends takes its hooks away before it exits: a program
# started right after it gets no hook, with no wait for the DLL to find
# the monitor dead.  Each case: how it is ended, and its exit status.
# Every wait is bounded.
#   ends_test.sh BIN_DIR
set -u
set -m  # background jobs keep SIGINT, as programs started from a terminal do
bin=$1
work=$(mktemp -d)
monitor= reader=

cleanup() {
  for pid in $monitor $reader; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "monitor ends_test: $case: $*" >&2
  echo "--- monitor.err:" >&2
  cat "$work/monitor.err" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../ddecmd/wait_until.sh"
ended() { ! kill -0 "$1" 2>/dev/null; }
has() { grep -q "$2" "$work/$1"; }
probe() { [ "$(timeout 60 wine "$bin/monitor_hook_probe.exe" 2>/dev/null | tr -d '\r')" = "$1" ]; }
# A connection attempt: one line for the monitor to write.
some_dde() { timeout 60 wine "$bin/ddecmd.exe" services NoSuchService NoSuchTopic </dev/null >/dev/null 2>&1; }

# start ARGUMENTS...: the monitor, its output into $work/out, once it watches.
start() {
  : >"$work/monitor.err"
  wine "$bin/ddecmd.exe" monitor --verbose "$@" </dev/null >"$work/out" 2>"$work/monitor.err" &
  monitor=$!
  wait_until 90 has monitor.err '^monitor: watching' || fail "the monitor did not begin"
  probe hooked || fail "a program started while it watched was not hooked"
}

# finish STATUS: once the monitor has ended, its status and its hooks.
finish() {
  wait_until 60 ended "$monitor" || fail "the monitor did not end"
  wait "$monitor"
  local status=$?
  monitor=
  [ "$status" -eq "$1" ] || fail "exit status $status, not $1"
  probe "not hooked" || fail "its hooks outlived it"
}

case="--duration"
start --duration 3000
finish 0

case="Ctrl+C"
start
kill -INT "$monitor"
finish 0

case="output gone"
rm -f "$work/out"
mkfifo "$work/out"
cat "$work/out" >/dev/null &
reader=$!
start
kill "$reader"
wait "$reader" 2>/dev/null
reader=
some_dde
finish 5
has monitor.err 'output could not be written' || fail "it did not say why it ended"

echo "monitor ends_test: --duration, Ctrl+C and a failed output each took the hooks away"
