#!/usr/bin/env bash
# The 32-bit ddecmd monitor in a 64-bit prefix of its own, with its 64-bit
# helper and DLL beside it: it sees both sides of a poke and a request
# between the 64-bit ddecmd and the real 32-bit Zumbrel, the messages the
# 64-bit side receives included, and its helper goes when it ends or is
# killed.  Without the helper beside it, it says once that 64-bit sides
# are not seen.  Every wait is bounded.
#   monitor_both_sides_test.sh BIN32 BIN64
set -uo pipefail
bin32=$1 bin64=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
version=$(sed -n 's/^project(DdePair VERSION \([0-9.]*\).*/\1/p' "$here/../../../CMakeLists.txt")
helper=ddemonitor64-helper-$version.exe

source "$here/bitness_session.sh" "$bin32/Zumbrel.exe" "$bin32/ddecmd.exe" "$bin32/desktop_keeper.exe" \
       "$bin32/ddemonitor32-$version.dll" "$bin64/ddecmd.exe" "$bin64/ddemonitor64-$version.dll" "$bin64/$helper"
work=$(mktemp -d /tmp/monitor-both.XXXXXX)
zumbrel= monitor=
cleanup() {
  for p in $monitor $zumbrel; do kill -9 "$p" 2>/dev/null; done
  _session_end
  rm -rf "$work"
}
trap cleanup EXIT

failed=0
fail() { echo "FAILED: $*"; failed=1; }
ended() { ! kill -0 "$1" 2>/dev/null; }
has() { grep -Eq -- "$2" "$1"; }
# The helper of the monitor run from $work/both (its path is on its command line).
helper_runs() { pgrep -f "${work##*/}.*$helper" >/dev/null; }
helper_gone() { ! helper_runs; }

# The monitor as it ships: both DLLs and the helper beside ddecmd.exe.
mkdir "$work/both"
cp "$bin32/ddecmd.exe" "$bin32/ddemonitor32-$version.dll" "$bin64/ddemonitor64-$version.dll" "$bin64/$helper" "$work/both/"

wine "$bin32/Zumbrel.exe" >/dev/null 2>&1 &
zumbrel=$!
timeout 60 wine "$bin32/ddecmd.exe" --wait 30000 MyServer MyTopic request MyRequest >/dev/null || fail "Zumbrel did not answer"

# start_monitor DIR NAME: the monitor from DIR, its output in NAME.out and NAME.err.
start_monitor() {
  wine "$1/ddecmd.exe" monitor --verbose </dev/null >"$work/$2.out" 2>"$work/$2.err" &
  monitor=$!
  wait_until 90 has "$work/$2.err" '^monitor: watching' || fail "$2: the monitor did not begin"
}
# stop_monitor SIGNAL: the monitor ended, and its status when it was asked to.
stop_monitor() {
  kill "-$1" "$monitor"
  if wait_until 60 ended "$monitor"; then
    wait "$monitor"
    local status=$?
    [ "$1" = INT ] && [ $status -ne 0 ] && fail "the monitor ended with status $status after Ctrl+C"
  else
    fail "the monitor did not end on SIG$1"
  fi
  monitor=
}
client64() { timeout 60 /usr/lib/wine/wine64 "$bin64/ddecmd.exe" MyServer MyTopic "$@"; }

echo "== both sides seen =="
start_monitor "$work/both" both
helper_runs || fail "no 64-bit helper runs beside the monitor"
printf 'caf\xe9 au lait' >"$work/poked"
client64 poke MyPoke @"$(winepath -w "$work/poked" 2>/dev/null)" || fail "poke: status $?"
client64 request MyRequest >"$work/requested" || fail "request: status $?"
cmp -s <(printf 'caf\xe9 au lait') "$work/requested" || fail "the request did not bring back the poked text"
poked_crc=$(python3 -c 'import zlib; print("%08x" % zlib.crc32(b"caf\xe9 au lait\0"))')
requested_crc=$(python3 -c 'import zlib; print("%08x" % zlib.crc32(b"caf\xe9 au lait"))')

party='[^ ]+:[0-9]+:0x[0-9a-f]+'
zumbrel_party='Zumbrel\.exe:[0-9]+:0x[0-9a-f]+'
# Each line and the side whose hook saw it: posted messages are seen by
# their receiver, sent ones by the receiving window's thread.
expected=(
  "64 sent ACK $zumbrel_party -> $party #[0-9]+ app=MyServer topic=MyTopic$"
  "32 posted POKE $party -> $zumbrel_party #[0-9]+ item=MyPoke format=CF_TEXT flags=fRelease size=13 crc=$poked_crc data=caf\\\\xe9 au lait\\\\0$"
  "64 posted ACK $zumbrel_party -> $party #[0-9]+ item=MyPoke flags=fAck$"
  "32 posted REQUEST $party -> $zumbrel_party #[0-9]+ item=MyRequest format=CF_TEXT$"
  "64 posted DATA $zumbrel_party -> $party #[0-9]+ item=MyRequest format=CF_TEXT flags=fResponse size=12 crc=$requested_crc data=caf\\\\xe9 au lait$"
  "64 posted TERMINATE $zumbrel_party -> $party #[0-9]+$"
)
for line in "${expected[@]}"; do
  wait_until 30 has "$work/both.out" "^[0-9]+\.[0-9]+ ${line#* }" ||
    fail "the ${line%% *}-bit side's line not shown: ${line#* }"
done
# A 32-bit program started after these: the 64-bit hooks must not cut
# off the 32-bit ones in a 32-bit process (its reply is the second).
timeout 60 wine "$work/both/ddecmd.exe" MyServer MyTopic request MyRequest >/dev/null || fail "32-bit request: status $?"
replies() { [ "$(grep -Ec " posted DATA $zumbrel_party -> $party #[0-9]+ item=MyRequest " "$work/both.out")" -ge 2 ]; }
wait_until 30 replies || fail "the 32-bit client's reply was not shown beside the 64-bit one's"
stop_monitor INT
has "$work/both.err" '^records lost 0$' || fail "records were lost or no summary"
has "$work/both.err" 'not seen' && fail "the monitor with its helper said 64-bit sides are not seen"
wait_until 30 helper_gone || fail "the helper outlived the monitor"

echo "== a killed monitor's helper goes =="
start_monitor "$work/both" killed
helper_runs || fail "no 64-bit helper runs beside the second monitor"
stop_monitor KILL
wait_until 30 helper_gone || fail "the helper outlived the killed monitor"

echo "== no helper beside it =="
start_monitor "$bin32" alone
stop_monitor INT
[ "$(grep -c "64-bit programs' sides are not seen" "$work/alone.err")" -eq 1 ] ||
  fail "without its helper the monitor did not say once that 64-bit sides are not seen"

if [ $failed -ne 0 ]; then
  for f in both.out both.err killed.err alone.err; do echo "--- $f:"; cat "$work/$f" 2>/dev/null; done
  exit 1
fi
echo "monitor both sides: all passed"
