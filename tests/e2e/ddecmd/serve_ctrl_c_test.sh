#!/usr/bin/env bash
# Ctrl+C ends a serve cleanly: a SIGINT to "wine ddecmd.exe serve" (Wine
# hands it on as CTRL_C_EVENT) while a watch has a loop open on it; serve
# exits 0 with nothing on standard error, and the watch, whose server has
# gone, ends with status 2.  Every wait is bounded.
#   serve_ctrl_c_test.sh BIN_DIR
set -u
set -m  # background jobs keep SIGINT, as programs started from a terminal do
bin=$1
work=$(mktemp -d)
started=()

cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do
    wait_until 10 ended "$pid" || kill -9 "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "serve_ctrl_c_test: $*" >&2
  for f in serve.out serve.err watch.out watch.err; do echo "--- $f:" >&2; cat "$work/$f" >&2; done
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"
ended() { ! kill -0 "$1" 2>/dev/null; }
has() { grep -q "$2" "$work/$1"; }

touch "$work/serve.out" "$work/serve.err" "$work/watch.out" "$work/watch.err"
wine "$bin/ddecmd.exe" serve ServeCtrlC T Price=1 < /dev/null > "$work/serve.out" 2> "$work/serve.err" &
serve=$!
started+=("$serve")
wine "$bin/ddecmd.exe" --wait 60000 ServeCtrlC T advise Price < /dev/null > "$work/watch.out" 2> "$work/watch.err" &
watch=$!
started+=("$watch")
wait_until 90 has serve.out '^advise-start Price text$' || fail "the watch's loop did not start"

kill -INT "$serve"
wait_until 60 ended "$serve" || fail "serve did not end on SIGINT"
wait "$serve"
status=$?
[ "$status" -eq 0 ] || fail "serve's exit status $status after Ctrl+C, not 0"
[ -s "$work/serve.err" ] && fail "serve wrote errors"
wait_until 60 ended "$watch" || fail "the watch did not see its server go"
wait "$watch"
status=$?
[ "$status" -eq 2 ] || fail "the watch's exit status $status, not 2"
echo "serve_ctrl_c_test: SIGINT ended serve with status 0; its client's watch ended with 2"
