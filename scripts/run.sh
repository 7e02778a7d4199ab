#!/usr/bin/env bash
# Sets everything up, then starts the server and the client under Wine, in
# that order.  On your own X display when DISPLAY is set; otherwise on a
# virtual one, with a screenshot saved for you to look at.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$root/scripts/setup.sh"

source "$root/scripts/wine-session.sh"
headless=""
[ -n "${DISPLAY:-}" ] || headless=yes
wine_session_start "$root/build/wineprefix"

bin="$root/build/win32/bin"
wine "$bin/Zumbrel.exe" &
server=$!
sleep 2   # the server registers its name before any client looks for it
client=""
if [ -f "$bin/Quorla.exe" ]; then
  wine "$bin/Quorla.exe" &
  client=$!
fi

if [ -n "$headless" ]; then
  sleep 3
  mkdir -p "$root/build/screenshots"
  import -window root "$root/build/screenshots/desktop.png"
  echo "run: no DISPLAY was set, so the programs run on the virtual display $DISPLAY."
  echo "run: screenshot: $root/build/screenshots/desktop.png"
  echo "run: try the server: wine $bin/ddecmd.exe MyServer MyTopic request MyRequest"
fi
echo "run: close the windows (or press Ctrl-C) to end."
wait $server ${client:+$client} || true
