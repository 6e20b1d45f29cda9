#!/usr/bin/env bash
# Measures the program on the shipped season:
#   - start-up to the greeting window on the scripted console (Google
#     Benchmark) and on a real terminal (a private tmux server, 80 x 25);
#   - CPU used and wake-ups while idle in the menu bar for 10 s
#     (/proc/PID/stat, /proc/PID/status);
#   - bytes written to the terminal for one Down in a pull-down menu, and
#     for the whole screen repainted on Ctrl+L (what tmux received);
#   - under TERM=tmux-256color and TERM=xterm-256color (the latter with TMUX
#     unset, so that the bytes are those an xterm is sent): the bets report
#     viewer of 100 bets opened, one line scrolled, closed; the Picks game
#     window opened and closed; Ctrl+L (what tmux received).
# Usage: bench/measure_program.sh [BUILD_DIR]   (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
export LC_ALL=C.UTF-8

command -v tmux >/dev/null 2>&1 || { echo "measure_program: tmux is needed" >&2; exit 1; }
cmake -S . -B "$build" -DLM_BENCH=ON -DLM_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target program_measure linemaker_bench linemaker >/dev/null

work=$(mktemp -d)
sock="lm-measure-program-$$"
T() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
trap 'T kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT
printf '%s\n' 'set -g status off' 'set -g default-terminal "tmux-256color"' 'set -g escape-time 0' >"$work/tmux.conf"

wait_for() {  # SECONDS COMMAND...
  local i
  for ((i = 0; i < $1 * 20; i++)); do
    "${@:2}" && return 0
    sleep 0.05
  done
  echo "measure_program: timed out waiting for: ${*:2}" >&2
  return 1
}
pane_shows() { T capture-pane -p -t m | grep -qF -- "$1"; }
result_has() { grep -qs "^$1" "$work/results.txt"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }

echo "== start-up to the greeting on the scripted console"
"$build/bench/linemaker_bench" --benchmark_filter=StartUpToGreeting

"$build/linemaker" init "$work/season" >/dev/null
T new-session -d -s m -x 80 -y 25 "exec '$build/bench/program_measure' '$work/results.txt' '$work/season'"
wait_for 10 pane_shows "Press Any Key To Continue"
echo "== start-up to the greeting on the terminal"
grep '^startup_to_greeting_ms' "$work/results.txt"

T send-keys -t m x
wait_for 5 pane_shows "F10=Quit"
T send-keys -t m M-s
wait_for 5 pane_shows "Previous Games Used..."
sleep 0.5

echo "== idle CPU in the menu bar (10 s)"
pid=$(T display-message -p -t m '#{pane_pid}')
hz=$(getconf CLK_TCK)
t0=$(cpu_ticks "$pid")
w0=$(switches "$pid")
s0=$(date +%s.%N)
sleep 10
t1=$(cpu_ticks "$pid")
w1=$(switches "$pid")
s1=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v w0="$w0" -v w1="$w1" \
  'BEGIN { printf "idle_cpu_percent %.3f, wake-ups %.2f a second (over %.1f s, %d ticks of 1/%d s, %d context switches)\n", 100 * (b - a) / hz / (s1 - s0), (w1 - w0) / (s1 - s0), s1 - s0, b - a, hz, w1 - w0 }'

echo "== one Down in the Settings menu"
T send-keys -t m Down
wait_for 5 result_has bytes_one_down
grep '^bytes_one_down' "$work/results.txt"

echo "== Ctrl+L: the whole screen repainted"
T pipe-pane -t m -o "cat >>'$work/repaint.pane'"
sleep 0.3
T send-keys -t m C-l
sleep 1
T pipe-pane -t m
echo "bytes_ctrl_l_repaint $(wc -c <"$work/repaint.pane")"

T send-keys -t m F10
wait_for 5 pane_shows "Exit Program? (Y/N)"
T send-keys -t m y
wait_for 5 result_has done

# ---- The report viewer, the game window and Ctrl+L under both descriptions ----
le16() {
  local v u
  for v in "$@"; do
    u=$((v & 0xFFFF))
    printf '\\x%02x\\x%02x' $((u & 0xFF)) $((u >> 8))
  done
}
for ((i = 0; i < 100; i++)); do
  printf '%b' "$(le16 2 $((i % 3 == 2 ? 2 : -1)) $((i % 4 == 0 ? -1 : 0)) $((1 + i % 30)) 0 $((30 - i % 29)) 0 \
    $((i % 2 ? -1 : 0)) $((-105 + 7 * i)) $((20 + 13 * i)) 100)"
done >"$work/season/BETS96P.DAT"

# piped KEY...: the bytes tmux receives from the pane for the keys.
piped() {
  : >"$work/piped"
  T pipe-pane -t m -o "cat >>'$work/piped'"
  sleep 0.3
  T send-keys -t m "$@"
  sleep 0.6
  T pipe-pane -t m
  sleep 0.1
  wc -c <"$work/piped"
}

for term in tmux-256color xterm-256color; do
  T kill-session -t m >/dev/null 2>&1 || true
  T new-session -d -s m -x 80 -y 25 "env -u TMUX TERM=$term '$build/linemaker' --data '$work/season' --today 1996-09-04"
  wait_for 10 pane_shows "Press Any Key To Continue"
  T send-keys -t m x
  wait_for 5 pane_shows "F10=Quit"
  redraw=$(piped C-l)
  T send-keys -t m Right Right Right Enter
  wait_for 5 pane_shows "YTD Bets"
  sleep 0.3
  open=$(piped Enter)
  for ((k = 0; k < 8; k++)); do T send-keys -t m Down; done
  sleep 0.3
  lines=()
  for ((k = 0; k < 5; k++)); do lines+=("$(piped Down)"); done
  close=$(piped Escape)
  T send-keys -t m Escape Escape
  sleep 0.3
  T send-keys -t m M-a
  wait_for 5 pane_shows "Picks..."
  T send-keys -t m Enter
  sleep 0.5
  gopen=$(piped Enter)
  gclose=$(piped Escape)
  echo "== $term"
  echo "viewer_open_bytes $open"
  echo "viewer_one_line_scrolled_bytes ${lines[*]}"
  echo "viewer_close_bytes $close"
  echo "game_window_open_bytes $gopen"
  echo "game_window_close_bytes $gclose"
  echo "ctrl_l_repaint_bytes $redraw"
  T send-keys -t m F10
  sleep 0.3
  T send-keys -t m y
  sleep 0.3
done
