# Sourced: starts an X display (unless one is given), a Wine prefix and a
# persistent wineserver for this shell, and ends them, by process id, when
# the shell exits.
#   wine_session_start PREFIX_DIR [use-own-display] [win32|win64]
# The prefix is 32-bit unless win64 is given: a 64-bit prefix runs 64-bit
# programs and 32-bit ones side by side (WINE.md tells how).  A session
# started inside another one (a test that needs the other bitness) brings
# its own display, prefix and server, so give it use-own-display and a
# PREFIX_DIR of its own or "".

_session_pids=()
_session_prefix_tmp=""
_session_own_display=""

# Starts a command in the background in a process group of its own and
# keeps its process id.  A signal to the caller's whole group (a terminal's
# Ctrl+C) then leaves the display and the wineserver running until
# _session_end has ended the prefix's processes through that server; had the
# server gone first, Wine's services of the prefix would stay behind.
_session_spawn() {
  local jobControl=${-//[^m]/}
  set -m
  "$@" &
  _session_pids+=($!)
  [ -n "$jobControl" ] || set +m
}

_session_end() {
  if [ -n "${WINEPREFIX:-}" ] && command -v wineserver >/dev/null; then
    wineserver -k 2>/dev/null || true   # the Wine processes of our own prefix
  fi
  local pid
  for pid in "${_session_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${_session_pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  if [ -n "$_session_prefix_tmp" ]; then rm -rf "$_session_prefix_tmp"; fi
}

# Xvfb picks a free display number itself and reports it (-displayfd), so
# sessions started at the same moment never end up sharing one display.
_session_start_xvfb() {
  local numberFile n=""
  numberFile=$(mktemp /tmp/xvfb-display.XXXXXX)
  _session_spawn Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1
  for _ in $(seq 100); do
    n=$(head -n 1 "$numberFile" 2>/dev/null)
    [ -n "$n" ] && break
    sleep 0.1
  done
  rm -f "$numberFile"
  if [ -z "$n" ]; then
    echo "wine-session: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "wine-session: Xvfb on $DISPLAY does not answer" >&2
  return 1
}

wine_session_start() {
  local prefix=$1 own_display=${2:-} arch=${3:-win32}
  case $arch in
    win32|win64) ;;
    *) echo "wine-session: no such prefix kind: $arch" >&2; return 1 ;;
  esac
  trap _session_end EXIT
  trap 'exit 130' INT TERM
  if [ -n "$own_display" ] || [ -z "${DISPLAY:-}" ]; then
    _session_start_xvfb
    _session_own_display=yes
  fi

  export WINEARCH=$arch WINEDEBUG=${WINEDEBUG:--all}
  # No Mono or Gecko install prompts, no desktop menu entries.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ -z "$prefix" ]; then
    _session_prefix_tmp=$(mktemp -d /tmp/wineprefix.XXXXXX)
    prefix=$_session_prefix_tmp
  fi
  mkdir -p "$prefix"
  export WINEPREFIX=$prefix

  # A persistent server: each program then starts in a fraction of a second.
  _session_spawn wineserver -f -p >/dev/null 2>&1

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    # A crash ends the process instead of starting the debugger.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
         /v Debugger /t REG_SZ /d 'no-debugger-here.exe' /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
         /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1
    # Liberation Mono has the metrics of Courier New.
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' \
         /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f >/dev/null 2>&1
  fi

  # No window manager runs on a display of our own: Wine then need not wait
  # for one whenever a window closes (about 2 s each time otherwise).  On a
  # person's display their window manager frames the windows as usual.
  local managed=Y
  [ -n "$_session_own_display" ] && managed=N
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1
}
