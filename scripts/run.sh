#!/usr/bin/env bash
# Installs what is missing, builds the two programs (and ddecmd), then starts
# the server and, once it serves, the client under Wine.  On your own X
# display when DISPLAY is set; otherwise on a virtual one, with a screenshot
# saved for you to look at.  Ctrl+C or closing both windows ends it all.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
started=$SECONDS

bash "$root/scripts/setup.sh" --packages-only
build="$root/build/win32"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target Zumbrel Quorla ddecmd wait_painted >/dev/null

source "$root/scripts/wine-session.sh"
headless=""
[ -n "${DISPLAY:-}" ] || headless=yes
wine_session_start "$root/build/wineprefix"

# Whether the top-level window titled exactly $1 shows, minimized ("min") or
# not ("shown"): under a window manager a minimized window is iconic, on a
# display without one Wine shows it as a small title bar.
window_shows() {
  local id info height
  for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    height=$(awk '/Height:/ {print $2}' <<<"$info")
    if xprop -id "$id" WM_STATE 2>/dev/null | grep -q Iconic; then
      [ "$2" = min ] && return 0
    elif grep -q IsViewable <<<"$info"; then
      if [ "$height" -lt 60 ]; then [ "$2" = min ] && return 0; else [ "$2" = shown ] && return 0; fi
    fi
  done
  return 1
}

# Waits at most $3 seconds for window_shows $1 $2.
wait_for_window() {
  local deadline=$((SECONDS + $3))
  until window_shows "$1" "$2"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

bin="$build/bin"
wine "$bin/Zumbrel.exe" &
server=$!
# Zumbrel minimizes its window once it has registered its service; asking
# the service instead would restore the window.
if ! wait_for_window Zumbrel min 60; then
  echo "run: Zumbrel's window did not show minimized within 60 s; starting Quorla all the same" >&2
fi
wine "$bin/Quorla.exe" &
client=$!
if wait_for_window Quorla shown 60; then
  echo "run: both windows are up, $((SECONDS - started)) s after the start of this command."
fi

if [ -n "$headless" ]; then
  # A window is shown before it has painted: until then its controls are
  # black boxes on the screen.
  if ! wine "$bin/wait_painted.exe" 30000 Zumbrel Quorla; then
    echo "run: the windows had not painted within 30 s; the screenshot is taken all the same" >&2
  fi
  mkdir -p "$root/build/screenshots"
  import -window root "$root/build/screenshots/desktop.png"
  echo "run: no DISPLAY was set, so the programs run on the virtual display $DISPLAY."
  echo "run: screenshot: $root/build/screenshots/desktop.png"
  echo "run: try the server: wine $bin/ddecmd.exe MyServer MyTopic request MyRequest"
fi
echo "run: close the windows (or press Ctrl-C) to end."
wait $server $client || true
