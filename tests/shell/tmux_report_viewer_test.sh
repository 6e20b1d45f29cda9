#!/usr/bin/env bash
# The bets report viewer scrolled through 100 bets in a real terminal (a
# private tmux server, 80 x 25), once with TERM=tmux-256color (a scroll
# region, no repetition or erasure) and once with TERM=xterm-256color (tmux
# follows xterm's erasure and bce too, and repetition of ASCII characters,
# which is all the program repeats inside tmux): after every key the pane,
# colours included, is compared cell by cell with the program's screen
# buffer, which the probe writes at every key poll. Scrolling by the
# terminal must never leave a wrong cell. The bytes sent for each line
# scrolled are shown.
# Usage: tmux_report_viewer_test.sh PROGRAM_PROBE LINEMAKER
set -u
probe=${1:?usage: tmux_report_viewer_test.sh PROGRAM_PROBE LINEMAKER}
prog=${2:?usage: tmux_report_viewer_test.sh PROGRAM_PROBE LINEMAKER}
tmux_prefix=lm-viewer
. "$(dirname "$0")/../support/tmux_session.sh"

# le16 V...: the values as 16-bit little-endian words, as printf escapes.
le16() {
  local v u
  for v in "$@"; do
    u=$((v & 0xFFFF))
    printf '\\x%02x\\x%02x' $((u & 0xFF)) $((u >> 8))
  done
}

season=$work/season
if ! "$prog" init "$season" >"$work/init.out" 2>&1; then
  cat "$work/init.out"
  echo "FAIL: linemaker init"
  exit 1
fi
# 100 bets of week 2, each different: teams, home side, line, amount, type,
# graded or not.
# week, betType, result, team1, team1Score, team2, team2Score, team1Home, line, amount, vig
: >"$season/BETS96P.DAT"
for ((i = 0; i < 100; i++)); do
  type=$((i % 3 == 2 ? 2 : -1))
  result=$((i % 4 == 0 ? -1 : 0))
  printf '%b' "$(le16 2 $type $result $((1 + i % 30)) 0 $((30 - i % 29)) 0 $((i % 2 ? -1 : 0)) $((-105 + 7 * i)) $((20 + 13 * i)) 100)" \
    >>"$season/BETS96P.DAT"
done

seq_of() { sed -n '1s/^seq \([0-9]*\).*/\1/p' "$dump" 2>/dev/null; }
bytes_of() { sed -n '1s/.* bytes \([0-9]*\).*/\1/p' "$dump" 2>/dev/null; }
seq_past() { local s; s=$(seq_of); [ -n "$s" ] && [ "$s" -gt "$1" ]; }
pane_matches() {
  T capture-pane -p -e -N -t lm >"$work/pane.txt"
  cp "$dump" "$work/dump.txt" 2>/dev/null
  "$probe" --compare $ends "$work/dump.txt" "$work/pane.txt" >"$work/compare.txt"
}

# step KEY: sends the key, waits for the program's next poll, and compares.
step() {
  local before
  before=$(seq_of)
  T send-keys -t lm "$1"
  if ! wait_for 5 seq_past "$before"; then
    fail "$term: no poll after $1 (step $steps)"
    return 1
  fi
  if ! wait_for 2 pane_matches; then
    fail "$term: after $1 (step $steps) the pane is not the screen"
    sed 's/^/    | /' "$work/compare.txt"
    return 1
  fi
  compared=$((compared + 1))
}

for term in tmux-256color xterm-256color; do
  dump=$work/$term.dump
  # Under tmux's own description every cell is written, so every cell of
  # the capture is there to compare; xterm's erases.
  ends=
  [ "$term" = xterm-256color ] && ends=--erased-ends
  T kill-session -t lm >/dev/null 2>&1
  T new-session -d -s lm -x 80 -y 25 "env TERM=$term '$probe' '$dump' '$season'; exec sleep 300"
  check "$term: the greeting" 10 pane_shows "Press Any Key To Continue"
  T send-keys -t lm x
  check "$term: the menu bar" 5 pane_shows "F10=Quit"
  T send-keys -t lm Right Right Right
  check "$term: the Reports menu" 5 pane_shows "Print..."
  T send-keys -t lm Enter
  check "$term: the report list" 5 pane_shows "YTD Bets"
  T send-keys -t lm Enter
  check "$term: the bets report" 5 pane_shows "Bets For Weekend Of 09/08/96"
  wait_for 2 pane_matches || { fail "$term: the viewer as opened"; sed 's/^/    | /' "$work/compare.txt"; }

  compared=0
  steps=0
  scrolled=()
  keys=()
  for ((k = 0; k < 100; k++)); do keys+=(Down); done
  for ((k = 0; k < 100; k++)); do keys+=(Up); done
  keys+=(End PageUp PageUp Home PageDown PageDown PageDown End Up Home)
  ok=1
  for key in "${keys[@]}"; do
    steps=$((steps + 1))
    b0=$(bytes_of)
    step "$key" || { ok=0; break; }
    b1=$(bytes_of)
    # Down with the highlight on the last row and Up on the first scroll by
    # one line (the 9th Down on, the 9th Up on).
    if { [ "$key" = Down ] && [ "$steps" -ge 9 ] && [ "$steps" -le 91 ]; } ||
      { [ "$key" = Up ] && [ "$steps" -ge 109 ] && [ "$steps" -le 191 ]; }; then
      scrolled+=($((b1 - b0)))
    fi
  done
  if [ "$ok" = 1 ]; then pass "$term: the pane is the screen after each of $compared keys"; fi
  if [ ${#scrolled[@]} -gt 0 ]; then
    printf '%s\n' "${scrolled[@]}" | sort -n | awk -v t="$term" \
      '{ a[NR] = $1; s += $1 } END { printf "%s: one line scrolled: %d to %d bytes, %.0f on average (%d lines)\n", t, a[1], a[NR], s / NR, NR }'
  fi
  T send-keys -t lm Escape
  check "$term: Esc closes the viewer" 5 pane_lacks "Bets For Weekend Of"
  wait_for 2 pane_matches || { fail "$term: the screen after the viewer"; sed 's/^/    | /' "$work/compare.txt"; }
  T send-keys -t lm F10
  check "$term: F10" 5 pane_shows "Exit Program? (Y/N)"
  T send-keys -t lm y
done

[ "$failures" = 0 ] || exit 1
