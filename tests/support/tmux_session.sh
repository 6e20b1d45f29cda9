# Shared by the tests that drive a program in a private tmux server: source
# it with the socket name's prefix set in $tmux_prefix. It provides $work (a
# scratch directory removed at exit), T (tmux on the private socket with the
# test's configuration), pass/fail with a failure count in $failures,
# wait_for, and for the test's session "lm" the pane readers pane_text,
# pane_shows, pane_lacks, row_shows and check. Exits 77 (skipped) when tmux is
# not installed.
export LC_ALL=C.UTF-8
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipping"
  exit 77
fi

work=$(mktemp -d)
sock="${tmux_prefix:-lm}-$$-${RANDOM}"
failures=0

T() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
cleanup() {
  T kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# exit-empty off: a test that ends its only session and starts the next one
# at once would otherwise race the server's exit ("server exited
# unexpectedly"); cleanup ends the server.
printf '%s\n' 'set -s exit-empty off' 'set -g status off' 'set -g default-terminal "tmux-256color"' 'set -g escape-time 0' \
  'set -g remain-on-exit on' >"$work/tmux.conf"

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# wait_for SECONDS COMMAND...: polls every 50 ms until COMMAND succeeds.
wait_for() {
  local limit=$(($1 * 20))
  shift
  local i
  for ((i = 0; i < limit; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The text of session lm's pane, and tests on it: the pane shows TEXT; it does
# not; row ROW shows TEXT.
pane_text() { T capture-pane -p -t lm; }
pane_shows() { pane_text | grep -qF -- "$1"; }
pane_lacks() { ! pane_shows "$1"; }
row_shows() { pane_text | sed -n "$1p" | grep -qF -- "$2"; }

# check NAME SECONDS COMMAND...: passes when COMMAND succeeds within SECONDS,
# else fails and shows the pane.
check() {
  local name=$1 secs=$2
  shift 2
  if wait_for "$secs" "$@"; then
    pass "$name"
  else
    fail "$name"
    pane_text | sed 's/^/    | /'
  fi
}
