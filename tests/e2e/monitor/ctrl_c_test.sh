#!/usr/bin/env bash
# Ctrl+C ends a monitor cleanly: a SIGINT to "wine ddecmd.exe monitor"
# (Wine hands it on as CTRL_C_EVENT) after it showed a connection attempt;
# it exits 0, with its summary and no error.  Every wait is bounded.
#   ctrl_c_test.sh BIN_DIR
set -u
set -m  # background jobs keep SIGINT, as programs started from a terminal do
bin=$1
work=$(mktemp -d)
monitor=

cleanup() {
  [ -n "$monitor" ] && kill -9 "$monitor" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "monitor ctrl_c_test: $*" >&2
  for f in monitor.out monitor.err; do echo "--- $f:" >&2; cat "$work/$f" >&2; done
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../ddecmd/wait_until.sh"
ended() { ! kill -0 "$1" 2>/dev/null; }
has() { grep -q "$2" "$work/$1"; }

touch "$work/monitor.out" "$work/monitor.err"
wine "$bin/ddecmd.exe" monitor --verbose < /dev/null > "$work/monitor.out" 2> "$work/monitor.err" &
monitor=$!
wait_until 90 has monitor.err '^monitor: watching' || fail "the monitor did not begin"
wine "$bin/ddecmd.exe" services NoSuchService NoSuchTopic > /dev/null 2>&1
wait_until 60 has monitor.out ' sent INITIATE ddecmd\.exe:.* -> \* app=NoSuchService topic=NoSuchTopic reached=' ||
  fail "the connection attempt was not shown"

kill -INT "$monitor"
wait_until 60 ended "$monitor" || fail "the monitor did not end on SIGINT"
wait "$monitor"
status=$?
monitor=
[ "$status" -eq 0 ] || fail "exit status $status after Ctrl+C, not 0"
has monitor.err '^records lost 0$' || fail "no summary"
grep -v '^monitor: watching\|^conversations \|^messages \|^bytes \|^records lost ' "$work/monitor.err" | grep -q . &&
  fail "it wrote errors"
echo "monitor ctrl_c_test: SIGINT ended the monitor with status 0 and its summary"
