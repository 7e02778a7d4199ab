# Sourced by the cross-bitness tests, given BIN32 and the files they need:
# each must be there, then a 64-bit session of the test's own begins with
# its desktop keeper, and wait_until is at hand.
for f in "$@"; do
  if [ ! -f "$f" ]; then
    echo "missing $f: scripts/setup.sh builds the 64-bit tree (build/win64) too" >&2
    exit 1
  fi
done
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../ddecmd/wait_until.sh"
wine_session_start "" own-display win64 || exit 1
wine "$bin32/desktop_keeper.exe" >/dev/null 2>&1 &
