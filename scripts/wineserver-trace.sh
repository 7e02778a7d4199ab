# Sourced by the scripts that count wineserver requests.
#
# traced_wine_run WORK PROGRAM [ARGUMENT...]
# Runs the Win32 PROGRAM in a prefix of its own under WORK, served by a
# wineserver of our own that traces every request (wineserver -d1) into
# WORK/trace; the program's standard output goes to WORK/driver.txt.
traced_wine_run() {
  local work=$1
  shift
  local prefix=$work/prefix
  mkdir -p "$prefix"
  # The prefix is made first, untraced: making it takes far more requests
  # than everything counted.
  ( source scripts/wine-session.sh; wine_session_start "$prefix" own-display )
  (
    export WINEPREFIX=$prefix WINEARCH=win32
    # Started before the session's own server, which then finds ours running.
    wineserver -f -p -d1 2>"$work/trace" &
    tracer=$!
    source scripts/wine-session.sh
    wine_session_start "$prefix" own-display
    wine build/win32/bin/desktop_keeper.exe >/dev/null 2>&1 &
    wine "$@" >"$work/driver.txt"
    wineserver -k 2>/dev/null || true
    wait "$tracer" 2>/dev/null || true
  )
}
