#!/usr/bin/env bash
# Ctrl+C ends a watch cleanly: a SIGINT to "wine ddecmd.exe" (Wine hands it
# on as CTRL_C_EVENT) while it watches Zumbrel; every update pressed before
# it was printed, ddecmd exits 0, and its loop was stopped, so "Advice" goes
# off.  Every wait is bounded.
#   ctrl_c_test.sh BIN_DIR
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
  echo "ctrl_c_test: $*" >&2
  echo "--- ddecmd's output:" >&2; cat "$work/out" >&2
  echo "--- ddecmd's errors:" >&2; cat "$work/err" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds within the time.
wait_until() {
  local limit=$1 end
  shift
  end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.2
  done
}
has_lines() { [ "$(wc -l < "$1")" -ge "$2" ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }

: > "$work/out"
: > "$work/err"
wine "$bin/Zumbrel.exe" &
started+=($!)
wine "$bin/ddecmd.exe" --wait 60000 --verbose MyServer MyTopic advise MyAdvise > "$work/out" 2> "$work/err" &
watch=$!
started+=("$watch")

wait_until 90 has_lines "$work/err" 1 || fail "the advise loop did not start"
wine "$bin/zumbrel_remote.exe" press-advice 3 || fail "Advice could not be pressed"
wait_until 60 has_lines "$work/out" 3 || fail "three presses did not give three updates"

kill -INT "$watch"
wait_until 60 ended "$watch" || fail "ddecmd did not end on SIGINT"
wait "$watch"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Ctrl+C, not 0"
[ "$(wc -l < "$work/out")" -eq 3 ] || fail "not exactly three updates"
grep -Evq '^[0-9]+\.[0-9]{3} MyAdvise 36 The server input window is empty\.\\0\\0\\0$' "$work/out" &&
  fail "an update line is not as expected"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "errors besides the loop's start"
wine "$bin/zumbrel_remote.exe" advice-off || fail "Zumbrel's Advice stayed on: the loop was not stopped"
echo "ctrl_c_test: SIGINT ended the watch with status 0 after 3 updates; Advice went off"
