#!/usr/bin/env bash
# How ddecmd ends: on Ctrl+C (a SIGINT to "wine ddecmd.exe", which Wine
# hands on as CTRL_C_EVENT) in every wait, and after --count or --duration
# while a server floods its loop with updates.  Every wait is bounded, and
# generously: the faults these catch never end at all.
#   ends_test.sh BIN_DIR [CASE...]   (only those cases, e.g. flood-count)
set -u
set -m  # background jobs keep SIGINT, as programs started from a terminal do
bin=$1
shift
only=" $* "
chosen() { [ "$only" = "  " ] || [[ "$only" == *" $1 "* ]]; }
work=$(mktemp -d)
started=()
# Long enough for a loaded machine; what it bounds takes well under a second.
patience=20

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
  echo "ends_test: $*" >&2
  echo "--- ddecmd's output (its first lines):" >&2; head -n 20 "$work/out" >&2
  echo "--- ddecmd's errors:" >&2; cat "$work/err" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"
has_lines() { [ "$(wc -l < "$1")" -ge "$2" ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
now_ms() { date +%s%3N; }

start_ddecmd() {
  : > "$work/out"
  : > "$work/err"
  # shellcheck disable=SC2086  # the arguments are words of the table
  wine "$bin/ddecmd.exe" $1 > "$work/out" 2> "$work/err" &
  ddecmd=$!
  started+=("$ddecmd")
}

# The status of ddecmd once it has ended, at most `patience` seconds after now.
status_within_patience() {
  wait_until "$patience" ended "$ddecmd" || fail "$name: ddecmd still ran $patience s after it should have ended"
  wait "$ddecmd"
}

# --- A watch of Zumbrel: every update pressed before Ctrl+C was printed,
# the status is 0, and the loop was stopped, so "Advice" goes off.
name=zumbrel-watch
if chosen "$name"; then
  wine "$bin/Zumbrel.exe" &
  zumbrel=$!
  started+=("$zumbrel")
  start_ddecmd "--wait 60000 --verbose MyServer MyTopic advise MyAdvise"
  wait_until 90 grep -q "runs" "$work/err" || fail "$name: the advise loop did not start"
  wine "$bin/zumbrel_remote.exe" press-advice 3 || fail "$name: Advice could not be pressed"
  wait_until 60 has_lines "$work/out" 3 || fail "$name: three presses did not give three updates"
  kill -INT "$ddecmd"
  status_within_patience
  status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status after Ctrl+C, not 0"
  [ "$(wc -l < "$work/out")" -eq 3 ] || fail "$name: not exactly three updates"
  grep -Evq '^[0-9]+\.[0-9]{3} MyAdvise 36 The server input window is empty\.\\0\\0\\0$' "$work/out" &&
    fail "$name: an update line is not as expected"
  grep -Ev 'waiting up to|runs$' "$work/err" | grep -q . && fail "$name: errors besides the wait and the loop's start"
  wine "$bin/zumbrel_remote.exe" advice-off || fail "$name: Zumbrel's Advice stayed on: the loop was not stopped"
  kill "$zumbrel"
  wait_until 30 ended "$zumbrel" || fail "Zumbrel did not end"
  echo "ends_test: $name: SIGINT ended the watch with status 0 after 3 updates; Advice went off"
fi

# --- The table.  server: "-" for none, or SERVICE/MODE of the client tests'
# server (flood-advise posts "abc" updates as fast as it can; never-answer
# holds each request 10 s; hold-connect holds each connection 10 s, then
# refuses it).  trigger: what must show before the end is due, "err:N" or
# "out:N" lines, or "caption:TEXT" in the server's caption; then "int"
# sends SIGINT, "self" lets ddecmd end by itself.  lines: how many updates
# it printed, or "any".
cases=(
  # name            server                   ddecmd's arguments                          trigger  end  status lines
  "request-waiting  -        --wait 60000 --verbose NoSuchServer T request X                 err:1    int  130    0"
  "watch-waiting    -        --wait 60000 --verbose NoSuchServer T advise X                  err:1    int  130    0"
  "list-waiting     -        --wait 60000 --verbose services NoSuchServer                    err:1    int  130    0"
  # The DDEML's wait cannot be cut short: the request times out, then 130.
  "request-held     DdecmdHeld/never-answer --wait 60000 --timeout 5000 DdecmdHeld T request X caption:held=1 int 130 0"
  # serve meets the held server in its check whether the name is served.
  "serve-unserved   DdecmdHeld/hold-connect serve DdecmdHeld T Price=1                    caption:held=1 int 130 0"
  "flood-ctrl-c     DdecmdFlood/flood-advise --wait 60000 DdecmdFlood T advise MyAdvise      out:200  int  0      any"
  "flood-count      DdecmdFlood/flood-advise --wait 60000 DdecmdFlood T advise MyAdvise --count 5 out:1 self 0    5"
  "flood-duration   DdecmdFlood/flood-advise --wait 60000 DdecmdFlood T advise MyAdvise --duration 1000 out:1 self 0 any"
)
for row in "${cases[@]}"; do
  read -r -a words <<< "$row"
  name=${words[0]}
  chosen "$name" || continue
  server=${words[1]}
  count=${#words[@]}
  lines=${words[count - 1]}
  expected=${words[count - 2]}
  end=${words[count - 3]}
  trigger=${words[count - 4]}
  arguments="${words[*]:2:count - 6}"

  served=
  if [ "$server" != - ]; then
    wine "$bin/quorla_test_server.exe" "${server%/*}" "${server#*/}" &
    served=$!
    started+=("$served")
    # Its caption shows once its name is registered: serve, which does not
    # retry, must find it at its first look.
    wine "$bin/zumbrel_remote.exe" server-caption advstart= || fail "$name: the test server did not register"
  fi
  start_ddecmd "$arguments"
  stream=${trigger%%:*}
  if [ "$stream" = caption ]; then
    wine "$bin/zumbrel_remote.exe" server-caption "${trigger#*:}" || fail "$name: the server's caption never held ${trigger#*:}"
  else
    wait_until 90 has_lines "$work/$stream" "${trigger#*:}" || fail "$name: no $trigger line came"
  fi
  due=$(now_ms)
  [ "$end" = int ] && kill -INT "$ddecmd"
  status_within_patience
  status=$?
  took=$(($(now_ms) - due))
  [ "$status" -eq "$expected" ] || fail "$name: exit status $status, not $expected"
  printed=$(wc -l < "$work/out")
  [ "$lines" = any ] || [ "$printed" -eq "$lines" ] || fail "$name: $printed updates, not $lines"
  grep -Evq '^[0-9]+\.[0-9]{3} MyAdvise 4 abc\\0$' "$work/out" && fail "$name: an update line is not as expected"
  if [ "$expected" -eq 130 ]; then
    tail -n 1 "$work/err" | grep -q '^ddecmd: interrupted ' || fail "$name: no line says it was interrupted"
  fi
  if [ -n "$served" ]; then
    kill "$served"
    wait_until 30 ended "$served" || fail "$name: the test server did not end"
  fi
  echo "ends_test: $name: status $status, $printed updates, ended $took ms after its $trigger"
done
