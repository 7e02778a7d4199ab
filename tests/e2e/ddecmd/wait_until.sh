# Sourced by the shell tests: wait_until SECONDS COMMAND... is true once
# COMMAND succeeds within that many seconds, checked every 0.2 s.
wait_until() {
  local limit=$1 end
  shift
  end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.2
  done
}
