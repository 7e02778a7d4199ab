#!/usr/bin/env bash
# 64-bit and 32-bit programs side by side in a 64-bit prefix of their own:
# the 64-bit test client against the real 32-bit Zumbrel, then the real
# 32-bit ddecmd against a 64-bit `ddecmd serve`, byte for byte.
#   cross_bitness_test.sh BIN32 BIN64
set -uo pipefail
bin32=$1 bin64=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/bitness_session.sh" "$bin32/Zumbrel.exe" "$bin32/ddecmd.exe" "$bin32/desktop_keeper.exe" \
       "$bin64/bitness_e2e.exe" "$bin64/ddecmd.exe"

failed=0
fail() { echo "FAILED: $*"; failed=1; }

echo "== 64-bit client, 32-bit Zumbrel =="
# Every run is bounded, so a hang fails here and the session still ends.
BITNESS_PEER_DIR=$(winepath -w "$bin32" 2>/dev/null) timeout 180 wine "$bin64/bitness_e2e.exe" || fail "bitness_e2e"

echo "== 32-bit ddecmd, 64-bit ddecmd serve =="
work=$(mktemp -d /tmp/cross-bitness.XXXXXX)
trap '_session_end; rm -rf "$work"' EXIT
mkfifo "$work/feed"
wine "$bin64/ddecmd.exe" serve Cross Bits Item=hello Poked --exit-on-eof \
     <"$work/feed" >"$work/events" 2>"$work/serve.err" &
serve=$!
exec 3>"$work/feed"   # serve's input, open until the end

client() { timeout 60 wine "$bin32/ddecmd.exe" "$@"; }
# expect NAME EXPECTED_BYTES ACTUAL_FILE: the bytes as printf writes them.
expect() {
  if ! cmp -s <(printf "$2") "$3"; then
    fail "$1: expected $(printf "$2" | od -An -c | tr -s ' ') got $(od -An -c "$3" | tr -s ' ')"
  fi
}

client --wait 20000 Cross Bits request Item >"$work/out" || fail "request: status $?"
expect request 'hello\0' "$work/out"
# CF_UNICODETEXT by its number: the reply's raw bytes.
client Cross Bits request Item --format 13 >"$work/out" || fail "unicode request: status $?"
expect "unicode request" 'h\0e\0l\0l\0o\0\0\0' "$work/out"

client Cross Bits poke Poked 'au lait' || fail "poke: status $?"
printf 'caf\xe9\r\n' >"$work/poked"
client Cross Bits poke Poked @"$(winepath -w "$work/poked" 2>/dev/null)" || fail "poke from a file: status $?"
client Cross Bits request Poked >"$work/out" || fail "request after poke: status $?"
expect "request after poke" 'caf\xe9\r\n\0' "$work/out"
client Cross Bits request Missing >/dev/null 2>&1
[ $? -eq 1 ] || fail "a request of an item that is not served is not refused"

client Cross Bits execute 'do it' || fail "execute: status $?"

# A hot and a warm loop on the item, each in a 32-bit watch of its own,
# while serve's script feeds it twice: each gets both updates.
client Cross Bits advise Item --count 2 >"$work/hot" 2>"$work/hot.err" &
hot=$!
client Cross Bits advise Item --count 2 --warm >"$work/warm" 2>"$work/warm.err" &
warm=$!
wait_until 20 bash -c "[ \$(grep -c '^advise-start Item text' '$work/events') -eq 2 ]" || fail "no two advise-start events"
printf 'Item one\nItem t\\x00wo\n' >&3
for watch in $hot $warm; do
  if wait_until 20 bash -c "! kill -0 $watch 2>/dev/null"; then
    wait "$watch" || fail "advise: status $?"
  else
    kill "$watch" 2>/dev/null
    fail "a watch did not end"
  fi
done
sed -E 's/^[0-9]+\.[0-9]+ //' "$work/hot" >"$work/out"
expect "hot updates" 'Item 4 one\\0\nItem 5 t\\0wo\\0\n' "$work/out"
sed -E 's/^[0-9]+\.[0-9]+ //' "$work/warm" >"$work/out"
expect "warm notices" 'Item warm\nItem warm\n' "$work/out"

exec 3>&-   # the end of serve's input: it stops serving
if wait_until 20 bash -c "! kill -0 $serve 2>/dev/null"; then
  wait "$serve" || fail "serve: status $?"
else
  kill "$serve" 2>/dev/null
  fail "serve did not end"
fi
# Connections and the loops' ends left out: a watch that cannot end its
# loop within half a second leaves it to its exit.
grep -v '^\(connect\|disconnect\|advise-stop\)' "$work/events" >"$work/out"
expect "serve events" 'poke Poked au lait\npoke Poked caf\\xe9\\r\\n\nexecute do it\nadvise-start Item text\nadvise-start Item text\n' "$work/out"
[ -s "$work/serve.err" ] && { echo "serve's errors:"; cat "$work/serve.err"; }

[ $failed -eq 0 ] && echo "cross-bitness: all passed"
exit $failed
