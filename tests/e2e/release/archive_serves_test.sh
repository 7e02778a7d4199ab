#!/usr/bin/env bash
# The release archive on its own: unpacked into an empty folder, its Zumbrel
# runs from there in a fresh Wine prefix of its own until the archive's own
# ddecmd gets a request answered.
#   archive_serves_test.sh ZIP
set -euo pipefail
zip=$1
if [ ! -f "$zip" ]; then
  echo "no archive at $zip: build the package target first" >&2
  exit 1
fi

work=$(mktemp -d /tmp/release-archive.XXXXXX)
mkdir "$work/unpacked" "$work/prefix"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
for program in Zumbrel.exe Quorla.exe ddecmd.exe README.txt; do
  [ -f "$work/unpacked/$program" ] || { echo "the archive lacks $program" >&2; rm -rf "$work"; exit 1; }
done
# ddecmd monitor's hook DLLs and 64-bit helper, their version in their names.
for part in 'ddemonitor32-*.dll' 'ddemonitor64-*.dll' 'ddemonitor64-helper-*.exe'; do
  compgen -G "$work/unpacked/$part" > /dev/null ||
    { echo "the archive lacks the monitor's $part" >&2; rm -rf "$work"; exit 1; }
done

# A display and a new prefix of its own, whose wineserver is ended by its
# process id when the test ends: nothing of it meets the other tests'
# session (two prefixes' desktops on one display slow down the tests after).
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-session.sh"
wine_session_start "$work/prefix" own-display
trap '_session_end; rm -rf "$work"' EXIT

cd "$work/unpacked"
wine Zumbrel.exe >/dev/null 2>&1 &
deadline=$((SECONDS + 120))
while :; do
  if reply=$(wine ddecmd.exe MyServer MyTopic request MyRequest 2>/dev/null); then break; fi
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "the unpacked Zumbrel answered no request within 120 s" >&2
    exit 1
  fi
  sleep 0.5
done
reply=${reply//$'\r'/}
expected="The server input window is empty."
if [ "$reply" != "$expected" ]; then
  echo "reply: '$reply', expected '$expected'" >&2
  exit 1
fi
echo "the unpacked Zumbrel answered: $reply"
